// GLSL sources of the renderer's programs as raw string literals.
#include "engine/render/ShaderSources.h"

#include <algorithm>

namespace engine::render::shaders {

// Holds GLSL as string pieces and joins the fragment ones into whole sources on request. Both
// vertex stages are complete and write the same three outputs, so either can feed the same
// fragment stage. The fragment bodies carry no `#version` line: the functions at the end put the
// prelude in front of them, which brings that line and the `coverage` function they call.
// `litFragment` also writes in the array size and one call per light. In the vertex stages the
// depth bias is multiplied by w, so after the perspective division it shifts the depth equally at
// any distance.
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

// Slides a vertex's height and normal towards the next coarser level, so that at factor 1 it
// already lies on that surface and the switch of level does not show. With `uGridCells` 8 a row
// has 9 points, so k = 41 is column 5, row 4. At level 0 its coarser cell runs from (4, 4) to (6,
// 6), t is (0.5, 0), and the target is halfway between points (4, 4) and (6, 4). `ringPull` starts
// half a level past `level`: a neighbour at that level with factor 0.75 pulls by 2 * 0.75 - 1 =
// 0.5.
const char* const kMorphingGroundVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexCoord;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform float uDepthBias;
// Per grid point of the layer drawn: normal (xyz) and height (w), in mesh coordinates.
uniform sampler2D uGroundPoints;
// Per chunk: the level it is drawn at and its morph factor.
uniform sampler2D uChunkMorphs;
uniform int uGridCells;
uniform int uChunkCells;
uniform int uLayerStart;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vTexCoord;

vec2 chunkMorph(ivec2 point)
{
    return texelFetch(uChunkMorphs, point / uChunkCells, 0).xy;
}

// How far a chunk has come past `level` pulls the inner ring beside it: fully at the next level, not at all three
// quarters of a level before.
float ringPull(ivec2 point, int level)
{
    vec2 morph = chunkMorph(point);
    return clamp(2.0 * (morph.x + morph.y - float(level)) - 1.0, 0.0, 1.0);
}

// Inside a chunk: its own morph, and on its inner ring at least the pull of the chunk across the ring's border.
vec2 interiorMorph(ivec2 point)
{
    vec2 morph = chunkMorph(point);
    int level = int(morph.x);
    int step = 1 << level;
    ivec2 first = point / uChunkCells * uChunkCells;
    ivec2 last = min(first + uChunkCells, ivec2(uGridCells));
    ivec2 ringStart = first + step;
    ivec2 ringEnd = first + (last - first - 1) / step * step;
    if (point.y == ringStart.y && first.y > 0)
        morph.y = max(morph.y, ringPull(ivec2(point.x, first.y - 1), level));
    if (point.y == ringEnd.y && last.y < uGridCells)
        morph.y = max(morph.y, ringPull(ivec2(point.x, last.y), level));
    if (point.x == ringStart.x && first.x > 0)
        morph.y = max(morph.y, ringPull(ivec2(first.x - 1, point.y), level));
    if (point.x == ringEnd.x && last.x < uGridCells)
        morph.y = max(morph.y, ringPull(ivec2(last.x, point.y), level));
    return morph;
}

// On a border the coarser chunk's morph, or the larger factor at equal levels, so that both chunks move the
// vertex alike; chunk corners stay. A side off the grid has level -1, which never wins.
vec2 morphAt(ivec2 point)
{
    bvec2 border = bvec2(point.x % uChunkCells == 0 || point.x == uGridCells,
                         point.y % uChunkCells == 0 || point.y == uGridCells);
    if (all(border))
        return vec2(0.0);
    if (!any(border))
        return interiorMorph(point);
    ivec2 across = border.x ? ivec2(1, 0) : ivec2(0, 1);
    int along = border.x ? point.x : point.y;
    vec2 before = along > 0 ? chunkMorph(point - across) : vec2(-1.0, 0.0);
    vec2 after = along < uGridCells ? chunkMorph(point) : vec2(-1.0, 0.0);
    if (before.x != after.x)
        return before.x > after.x ? before : after;
    return vec2(before.x, max(before.y, after.y));
}

vec4 groundPoint(int col, int row)
{
    return texelFetch(uGroundPoints, ivec2(col, row), 0);
}

// The next coarser level's surface at a grid point: its cell around the point, split as the plane's cells are
// (top right to bottom left).
vec4 coarserAt(ivec2 point, int level)
{
    int step = 2 << level;
    ivec2 lo = point / step * step;
    ivec2 hi = min(lo + step, ivec2(uGridCells));
    vec2 t = vec2(point - lo) / vec2(max(hi - lo, ivec2(1)));
    vec4 topLeft = groundPoint(lo.x, lo.y), topRight = groundPoint(hi.x, lo.y);
    vec4 bottomLeft = groundPoint(lo.x, hi.y), bottomRight = groundPoint(hi.x, hi.y);
    if (t.x + t.y <= 1.0)
        return topLeft + t.x * (topRight - topLeft) + t.y * (bottomLeft - topLeft);
    return bottomRight + (1.0 - t.x) * (bottomLeft - bottomRight) + (1.0 - t.y) * (topRight - bottomRight);
}

void main()
{
    vec3 position = aPosition;
    vec3 normal = aNormal;
    // The multi-draw's index is the vertex's own: its place in the grid. The first layer never morphs.
    int k = gl_VertexID - uLayerStart;
    if (k >= 0) {
        ivec2 point = ivec2(k % (uGridCells + 1), k / (uGridCells + 1));
        vec2 morph = morphAt(point);
        if (morph.y > 0.0) {
            vec4 target = coarserAt(point, int(morph.x));
            position.z = mix(position.z, target.w, morph.y);
            normal = mix(normal, target.xyz, morph.y);
        }
    }
    vec4 world = uModel * vec4(position, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * normal;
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

in vec3 vWorldPosition;
in vec3 vNormal;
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

// Closes the `main` that the head leaves open, after the light calls have added to `diffuse` and
// `specular`. Without lights both sums stay zero and only the emissive and ambient terms remain.
// The texture tints ambient and diffuse but not specular, so highlights keep their own colour.
// With `uCoversTwice` set, an alpha product of 0.5 comes out as 0.5 * 1.5 = 0.75.
const char* const kLitFragmentTail = R"(
    vec3 rgb = uEmissive.rgb + uAmbient.rgb * surface.rgb + diffuse * uDiffuse.rgb * surface.rgb +
               specular * uSpecular.rgb;
    fragColor = vec4(min(rgb, vec3(1.0)), coverage(uDiffuse.a * surface.a * uOpacity));
}
)";

// The names returned must match the functions defined in `kLitFragmentHead` exactly, since they
// are pasted into the source as calls; a name without a definition there would fail only when the
// shader is compiled.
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
    // A value that matches no case still yields a callable name, so the source stays valid GLSL.
    return "directional";
}

// Reads none of the vertex stage's outputs, which GLSL allows. GL sets uniforms to zero when a
// program is linked, so until `uCoversTwice` is set `coverage` returns the alpha unchanged.
const char* const kColorFragmentBody = R"(
uniform vec4 uColor;
out vec4 fragColor;

void main()
{
    fragColor = vec4(uColor.rgb, coverage(uColor.a));
}
)";

// Opacity scales only the alpha, and the colour is not premultiplied by it, so the blend function
// has to weight the colour by alpha. A texel of alpha 0.8 at opacity 0.5 gives 0.4, or 0.4 * 1.6 =
// 0.64 when `uCoversTwice` is set.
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

// The order of `lights` is part of the result: entry i is read from `uLights[i]`, so the uniforms
// must be filled in the same order. For a directional light followed by a spot, the array gets two
// slots and the calls are `directional(uLights[0]);` and `spot(uLights[1]);`. The same types in
// another order make a different source.
std::string litFragment(const std::vector<scene::LightType>& lights)
{
    std::string source = std::string(kFragmentPrelude) + kLitFragmentHead;
    // GLSL has no empty arrays: an unlit variant still declares one slot.
    const std::string slots = std::to_string(std::max<std::size_t>(lights.size(), 1));
    // Replaces the first occurrence only, which is enough while the head names the placeholder
    // once. If it were missing, `find` would return `npos` and `replace` would throw.
    source.replace(source.find("LIGHT_SLOTS"), std::string("LIGHT_SLOTS").size(), slots);
    // The calls land inside `main`, after the head has set `n` and `toEye`, which `shine` reads.
    // An empty list adds nothing.
    for (std::size_t i = 0; i < lights.size(); ++i)
        source += std::string("    ") + functionFor(lights[i]) + "(uLights[" + std::to_string(i) + "]);\n";
    return source + kLitFragmentTail;
}

std::string colorFragment()
{
    // The prelude has to come first: GLSL accepts only comments and white space before `#version`,
    // and a function must be declared before it is called.
    return std::string(kFragmentPrelude) + kColorFragmentBody;
}

// The body takes `vTexCoord` from the vertex stage by name, so renaming it there means renaming it
// here.
std::string textureFragment()
{
    return std::string(kFragmentPrelude) + kTextureFragmentBody;
}

} // namespace engine::render::shaders
