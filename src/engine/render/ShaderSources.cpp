// GLSL sources of the renderer's programs as raw string literals.
#include "engine/render/ShaderSources.h"

#include <algorithm>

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

// Centroid: on a multisampled edge pixel the centre may lie outside a thin triangle, where the normal and position
// extrapolated from its vertices light the pixel wrongly (dark dots along the ground's chunk borders).
centroid out vec3 vWorldPosition;
centroid out vec3 vNormal;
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

namespace {

// Every fragment stage starts with this. A mesh of two mirrored layers drawn two-sided is drawn as its first layer
// only, standing for both: blending a colour of alpha a twice over the same pixel leaves alpha a (2 - a) of it.
const char* const kFragmentPrelude = R"(#version 330 core
uniform bool uCoversTwice;

float coverage(float alpha)
{
    return uCoversTwice ? alpha * (2.0 - alpha) : alpha;
}
)";

// The lit fragment stage without its lights: they are written in by litFragment, one statement each, so that the
// compiled shader runs no loop over a light count and no branch on a light's type.
const char* const kLitFragmentHead = R"(struct Light {
    vec3 color;
    vec3 position;
    vec3 direction;
    float cosCutOff;
    float exponent;
};

uniform Light uLights[LIGHT_SLOTS];
uniform vec3 uEye;

uniform vec4 uDiffuse;
uniform vec4 uAmbient;
uniform vec4 uSpecular;
uniform vec4 uEmissive;
uniform float uShininess;
uniform bool uTextured;
uniform sampler2D uTexture;
uniform float uOpacity;

centroid in vec3 vWorldPosition;
centroid in vec3 vNormal;
in vec2 vTexCoord;
out vec4 fragColor;

vec3 n;
vec3 toEye;
vec3 diffuse = vec3(0.0);
vec3 specular = vec3(0.0);

void shine(vec3 color, vec3 toLight, float strength)
{
    float lambert = max(dot(n, toLight), 0.0);
    diffuse += color * lambert * strength;
    if (lambert > 0.0 && uShininess > 0.0) {
        vec3 halfway = normalize(toLight + toEye);
        specular += color * pow(max(dot(n, halfway), 0.0), uShininess) * strength;
    }
}

void directional(Light light)
{
    shine(light.color, -light.direction, 1.0);
}

void point(Light light)
{
    shine(light.color, normalize(light.position - vWorldPosition), 1.0);
}

void spot(Light light)
{
    vec3 toLight = normalize(light.position - vWorldPosition);
    float cosAngle = dot(-toLight, light.direction);
    float strength = 1.0;
    if (cosAngle < light.cosCutOff)
        strength = 0.0;
    else if (light.exponent > 0.0)
        strength = pow(max(cosAngle, 0.0), light.exponent);
    shine(light.color, toLight, strength);
}

void main()
{
    n = dot(vNormal, vNormal) > 0.0 ? normalize(vNormal) : vec3(0.0);
    // Back faces only reach here on two-sided objects: light them from their own side.
    if (!gl_FrontFacing)
        n = -n;
    toEye = normalize(uEye - vWorldPosition);
    vec4 surface = uTextured ? texture(uTexture, vTexCoord) : vec4(1.0);
)";

const char* const kLitFragmentTail = R"(
    vec3 rgb = uEmissive.rgb + uAmbient.rgb * surface.rgb + diffuse * uDiffuse.rgb * surface.rgb +
               specular * uSpecular.rgb;
    fragColor = vec4(min(rgb, vec3(1.0)), coverage(uDiffuse.a * surface.a * uOpacity));
}
)";

const char* functionFor(scene::LightType type)
{
    switch (type) {
    case scene::LightType::Directional:
        return "directional";
    case scene::LightType::Point:
        return "point";
    case scene::LightType::Spot:
        return "spot";
    }
    return "directional";
}

const char* const kColorFragmentBody = R"(
uniform vec4 uColor;
out vec4 fragColor;

void main()
{
    fragColor = vec4(uColor.rgb, coverage(uColor.a));
}
)";

const char* const kTextureFragmentBody = R"(
uniform sampler2D uTexture;
uniform float uOpacity;
in vec2 vTexCoord;
out vec4 fragColor;

void main()
{
    vec4 texel = texture(uTexture, vTexCoord);
    fragColor = vec4(texel.rgb, coverage(texel.a * uOpacity));
}
)";

} // namespace

std::string litFragment(const std::vector<scene::LightType>& lights)
{
    std::string source = std::string(kFragmentPrelude) + kLitFragmentHead;
    // GLSL has no empty arrays: an unlit variant still declares one slot.
    const std::string slots = std::to_string(std::max<std::size_t>(lights.size(), 1));
    source.replace(source.find("LIGHT_SLOTS"), std::string("LIGHT_SLOTS").size(), slots);
    for (std::size_t i = 0; i < lights.size(); ++i)
        source += std::string("    ") + functionFor(lights[i]) + "(uLights[" + std::to_string(i) + "]);\n";
    return source + kLitFragmentTail;
}

std::string colorFragment()
{
    return std::string(kFragmentPrelude) + kColorFragmentBody;
}

std::string textureFragment()
{
    return std::string(kFragmentPrelude) + kTextureFragmentBody;
}

} // namespace engine::render::shaders
