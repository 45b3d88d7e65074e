// GLSL sources of the renderer's programs as raw string literals.
#include "engine/render/ShaderSources.h"

namespace engine::render::shaders {

const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexCoord;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
// Pulls lines drawn over a mesh towards the eye so that they win the depth test against the mesh they lie on.
uniform float uDepthBias;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vTexCoord;

void main()
{
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vTexCoord = aTexCoord;
    gl_Position = uViewProjection * world;
    gl_Position.z -= uDepthBias * gl_Position.w;
}
)";

const char* const kLitFragment = R"(#version 330 core
const int kDirectional = 0;
const int kPoint = 1;
const int kSpot = 2;

struct Light {
    int type;
    vec3 color;
    vec3 position;
    vec3 direction;
    float cosCutOff;
    float exponent;
};

uniform Light uLights[8];
uniform int uLightCount;
uniform vec3 uEye;

uniform vec4 uDiffuse;
uniform vec4 uAmbient;
uniform vec4 uSpecular;
uniform vec4 uEmissive;
uniform float uShininess;
uniform bool uTextured;
uniform sampler2D uTexture;
uniform float uOpacity;

in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vTexCoord;
out vec4 fragColor;

void main()
{
    vec3 n = dot(vNormal, vNormal) > 0.0 ? normalize(vNormal) : vec3(0.0);
    // Back faces only reach here on two-sided objects: light them from their own side.
    if (!gl_FrontFacing)
        n = -n;
    vec3 toEye = normalize(uEye - vWorldPosition);
    vec4 surface = uTextured ? texture(uTexture, vTexCoord) : vec4(1.0);

    vec3 diffuse = vec3(0.0);
    vec3 specular = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i) {
        Light light = uLights[i];
        vec3 toLight;
        float strength = 1.0;
        if (light.type == kDirectional) {
            toLight = -light.direction;
        } else {
            toLight = normalize(light.position - vWorldPosition);
            if (light.type == kSpot) {
                float cosAngle = dot(-toLight, light.direction);
                if (cosAngle < light.cosCutOff)
                    strength = 0.0;
                else if (light.exponent > 0.0)
                    strength = pow(max(cosAngle, 0.0), light.exponent);
            }
        }
        float lambert = max(dot(n, toLight), 0.0);
        diffuse += light.color * lambert * strength;
        if (lambert > 0.0 && uShininess > 0.0) {
            vec3 halfway = normalize(toLight + toEye);
            specular += light.color * pow(max(dot(n, halfway), 0.0), uShininess) * strength;
        }
    }
    vec3 rgb = uEmissive.rgb + uAmbient.rgb * surface.rgb + diffuse * uDiffuse.rgb * surface.rgb +
               specular * uSpecular.rgb;
    fragColor = vec4(min(rgb, vec3(1.0)), uDiffuse.a * surface.a * uOpacity);
}
)";

const char* const kColorFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;

void main()
{
    fragColor = uColor;
}
)";

const char* const kTextureFragment = R"(#version 330 core
uniform sampler2D uTexture;
uniform float uOpacity;
in vec2 vTexCoord;
out vec4 fragColor;

void main()
{
    vec4 texel = texture(uTexture, vTexCoord);
    fragColor = vec4(texel.rgb, texel.a * uOpacity);
}
)";

} // namespace engine::render::shaders
