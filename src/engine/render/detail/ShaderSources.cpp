// GLSL sources of the renderer's programs as raw string literals.
#include "engine/render/detail/ShaderSources.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace engine::render::shaders {

namespace {

// Both vertex stages start with this: the mesh's attributes, the transforms and what they hand on.
const char* const kVertexPrelude = R"(#version 330 core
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

// Hands a vertex at mesh position `position` with mesh normal `normal` on to the rasteriser.
void emit(vec3 position, vec3 normal)
{
    vec4 world = uModel * vec4(position, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * normal;
    vTexCoord = aTexCoord;
    gl_Position = uViewProjection * world;
    gl_Position.z -= uDepthBias * gl_Position.w;
}
)";

const char* const kVertexBody = R"(
void main()
{
    emit(aPosition, aNormal);
}
)";

const char* const kMorphingGroundVertexBody = R"(
// Per grid point of the layer drawn: normal (xyz) and height (w), in mesh coordinates.
uniform sampler2D uGroundPoints;
// Per chunk: the level it is drawn at and its morph factor.
uniform sampler2D uChunkMorphs;
uniform int uGridCells;
// Chunks are 2^uChunkShift cells wide. The grid is walked with shifts, never an integer division: the software
// rasteriser divides integers one lane at a time, and its divisions were a third of this stage's cost.
uniform int uChunkShift;
// The drawn layer's first vertex, and the distance between the starts of its rows, in the vertex buffer.
uniform int uLayerStart;
uniform int uRowStride;
uniform float uRowStrideInverse;

ivec2 chunkStart(ivec2 point)
{
    return (point >> uChunkShift) << uChunkShift;
}

vec2 chunkMorph(ivec2 point)
{
    return texelFetch(uChunkMorphs, point >> uChunkShift, 0).xy;
}

// How far a chunk has come past `level` pulls the inner ring beside it: fully at the next level, not at all three
// quarters of a level before.
float ringPull(ivec2 point, int level)
{
    vec2 morph = chunkMorph(point);
    return clamp(4.0 * (morph.x + morph.y - float(level)) - 3.0, 0.0, 1.0);
}

// Inside a chunk: its own morph, and on its inner ring at least the pull of the chunk across the ring's border.
vec2 interiorMorph(ivec2 point)
{
    vec2 morph = chunkMorph(point);
    int level = int(morph.x);
    ivec2 first = chunkStart(point);
    ivec2 last = min(first + (1 << uChunkShift), ivec2(uGridCells));
    ivec2 ringStart = first + (1 << level);
    ivec2 ringEnd = first + (((last - first - 1) >> level) << level);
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
    bvec2 onChunkLine = equal(chunkStart(point), point), onGridEnd = equal(point, ivec2(uGridCells));
    bvec2 border = bvec2(onChunkLine.x || onGridEnd.x, onChunkLine.y || onGridEnd.y);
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

// The next coarser level's surface at a grid point: its cell around the point, split as that level draws it. That
// is as the plane's cells are (top right to bottom left), but top left to bottom right on the chunk's own diagonal,
// unless the cell is the whole chunk.
vec4 coarserAt(ivec2 point, int level)
{
    ivec2 lo = (point >> (level + 1)) << (level + 1);
    ivec2 hi = min(lo + (2 << level), ivec2(uGridCells));
    vec2 t = vec2(point - lo) / vec2(max(hi - lo, ivec2(1)));
    vec4 topLeft = groundPoint(lo.x, lo.y), topRight = groundPoint(hi.x, lo.y);
    vec4 bottomLeft = groundPoint(lo.x, hi.y), bottomRight = groundPoint(hi.x, hi.y);
    ivec2 fromChunk = lo - chunkStart(point);
    bool wholeChunk = fromChunk.x == 0 && (hi.x == uGridCells || hi.x - lo.x == (1 << uChunkShift));
    if (fromChunk.x == fromChunk.y && !wholeChunk)
        return t.x >= t.y ? topLeft + t.x * (topRight - topLeft) + t.y * (bottomRight - topRight)
                          : topLeft + t.y * (bottomLeft - topLeft) + t.x * (bottomRight - bottomLeft);
    if (t.x + t.y <= 1.0)
        return topLeft + t.x * (topRight - topLeft) + t.y * (bottomLeft - topLeft);
    return bottomRight + (1.0 - t.x) * (bottomLeft - bottomRight) + (1.0 - t.y) * (topRight - bottomRight);
}

// The grid point of the layer's `k`-th vertex in the buffer. The product with the inverse may round to a row short
// or over; the column left says which.
ivec2 gridPoint(int k)
{
    int row = int(float(k) * uRowStrideInverse);
    row += int(k - row * uRowStride >= uRowStride) - int(k < row * uRowStride);
    return ivec2(k - row * uRowStride, row);
}

void main()
{
    vec3 position = aPosition;
    vec3 normal = aNormal;
    // The multi-draw's index is the vertex's place in the buffer, so in the grid. The first layer never morphs.
    int k = gl_VertexID - uLayerStart;
    if (k >= 0) {
        ivec2 point = gridPoint(k);
        vec2 morph = morphAt(point);
        if (morph.y > 0.0) {
            vec4 target = coarserAt(point, int(morph.x));
            position.z = mix(position.z, target.w, morph.y);
            normal = mix(normal, target.xyz, morph.y);
        }
    }
    emit(position, normal);
}
)";

} // namespace

std::string vertex()
{
    return std::string(kVertexPrelude) + kVertexBody;
}

std::string morphingGroundVertex()
{
    return std::string(kVertexPrelude) + kMorphingGroundVertexBody;
}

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
// compiled shader runs no loop over a light count and no branch on a light's type, then one sum per colour. So are
// the powers of the specular highlight and of each spot's cone (SPECULAR_POWER, SPOTS).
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

SPECULAR_POWER
// Adds a light's diffuse and specular weights (x, y) to those of its colour, which multiplies them once for all the
// lights of that colour.
void shine(vec3 toLight, float strength, inout vec2 weight)
{
    float lambert = max(dot(n, toLight), 0.0);
    weight.x += lambert * strength;
    if (lambert > 0.0 && uShininess > 0.0) {
        vec3 halfway = normalize(toLight + toEye);
        weight.y += specularPower(max(dot(n, halfway), 0.0)) * strength;
    }
}

// A light at the eye comes from where the eye looks from: toEye is its direction and the highlight's halfway
// vector alike, which saves normalising either.
void shineFromEye(float strength, inout vec2 weight)
{
    float lambert = max(dot(n, toEye), 0.0);
    weight.x += lambert * strength;
    if (lambert > 0.0 && uShininess > 0.0)
        weight.y += specularPower(lambert) * strength;
}

void directional(Light light, inout vec2 weight)
{
    shine(-light.direction, 1.0, weight);
}

void point(Light light, inout vec2 weight)
{
    shine(normalize(light.position - vWorldPosition), 1.0, weight);
}
SPOTS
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

// A spot's light: `SPOT_NAME` and `SPOT_STRENGTH` are written in for the way its exponent narrows the cone,
// `SPOT_TO_LIGHT` and `SPOT_SHINE` for where it stands (anywhere, or at the eye).
const char* const kSpotFunction = R"(
void SPOT_NAME(Light light, inout vec2 weight)
{
    vec3 toLight = SPOT_TO_LIGHT;
    float cosAngle = dot(-toLight, light.direction);
    float strength = 1.0;
    if (cosAngle < light.cosCutOff)
        strength = 0.0;
    SPOT_STRENGTH
    SPOT_SHINE
}
)";

void replaceAll(std::string& text, const std::string& placeholder, const std::string& by)
{
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + by.size()))
        text.replace(at, placeholder.size(), by);
}

// `float name(float x)` raising x to the whole power `power` by squaring: x, x^2, x^4, ... multiplied into the
// result where the power has a bit.
std::string powerFunction(const std::string& name, int power)
{
    std::string body = "float " + name + "(float x)\n{\n    float result = 1.0;\n";
    for (int rest = power; rest > 0; rest >>= 1) {
        if (rest & 1)
            body += "    result *= x;\n";
        if (rest > 1)
            body += "    x *= x;\n";
    }
    return body + "    return result;\n}\n";
}

std::string specularPowerFunction(int power)
{
    if (power == kUniformPower)
        return "float specularPower(float x)\n{\n    return pow(x, uShininess);\n}\n";
    return powerFunction("specularPower", power);
}

// The spot functions the lights call, one per way of narrowing the cone and place (anywhere or at the eye), each
// power written once, and the name each light calls.
std::string spotFunctions(const LitLayout& layout, std::vector<std::string>& names)
{
    std::string functions;
    std::set<int> powers;
    std::set<std::pair<int, bool>> spots;
    for (const WrittenLight& light : layout.lights) {
        switch (light.type) {
        case scene::LightType::Directional:
            names.push_back("directional");
            continue;
        case scene::LightType::Point:
            names.push_back("point");
            continue;
        case scene::LightType::Spot:
            break;
        }
        const int power = light.spotPower;
        const std::string kind = light.atEye ? "headlight" : "spot";
        const std::string name = power == kUniformPower ? kind : kind + "ToThe" + std::to_string(power);
        names.push_back(name);
        if (!spots.insert({power, light.atEye}).second)
            continue;
        std::string function = kSpotFunction;
        replaceAll(function, "SPOT_NAME", name);
        replaceAll(function, "SPOT_TO_LIGHT", light.atEye ? "toEye" : "normalize(light.position - vWorldPosition)");
        replaceAll(function, "SPOT_SHINE",
                   light.atEye ? "shineFromEye(strength, weight);" : "shine(toLight, strength, weight);");
        if (power == kUniformPower) {
            replaceAll(function, "SPOT_STRENGTH",
                       "else if (light.exponent > 0.0)\n        strength = pow(max(cosAngle, 0.0), light.exponent);");
        } else {
            const std::string powerName = "toThe" + std::to_string(power);
            replaceAll(function, "SPOT_STRENGTH", "else\n        strength = " + powerName + "(max(cosAngle, 0.0));");
            if (powers.insert(power).second)
                functions += "\n" + powerFunction(powerName, power);
        }
        functions += function;
    }
    return functions;
}

// The body of main() that lights the pixel: each light, calling the function `names` gives it, adds its weights to
// those of its colour, named after the first slot with that colour; then each colour multiplies its weights once.
std::string lightStatements(const LitLayout& layout, const std::vector<std::string>& names)
{
    std::string statements;
    std::set<std::size_t> colours;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int shared = layout.lights[i].colourSlot;
        const std::size_t colour = shared >= 0 ? std::size_t(shared) : i;
        const std::string weight = "weight" + std::to_string(colour);
        if (colours.insert(colour).second)
            statements += "    vec2 " + weight + " = vec2(0.0);\n";
        statements += "    " + names[i] + "(uLights[" + std::to_string(i) + "], " + weight + ");\n";
    }
    for (const std::size_t colour : colours) {
        const std::string c = std::to_string(colour);
        statements += "    diffuse += uLights[" + c + "].color * weight" + c + ".x;\n";
        statements += "    specular += uLights[" + c + "].color * weight" + c + ".y;\n";
    }
    return statements;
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

int writtenPower(float exponent)
{
    const bool whole = exponent >= 1 && exponent <= float(kMaxWrittenPower) && exponent == std::floor(exponent);
    return whole ? int(exponent) : kUniformPower;
}

std::string litFragment(const LitLayout& layout)
{
    std::string source = std::string(kFragmentPrelude) + kLitFragmentHead;
    // GLSL has no empty arrays: an unlit variant still declares one slot.
    replaceAll(source, "LIGHT_SLOTS", std::to_string(std::max<std::size_t>(layout.lights.size(), 1)));
    replaceAll(source, "SPECULAR_POWER", specularPowerFunction(layout.shininessPower));
    std::vector<std::string> names;
    replaceAll(source, "SPOTS", spotFunctions(layout, names));
    return source + lightStatements(layout, names) + kLitFragmentTail;
}

std::string colorFragment()
{
    return std::string(kFragmentPrelude) + kColorFragmentBody;
}

std::string textureFragment()
{
    return std::string(kFragmentPrelude) + kTextureFragmentBody;
}

const char* const kFullScreenVertex = R"(#version 330 core
out vec2 vTexCoord;

void main()
{
    vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1));
    vTexCoord = 0.5 * corner;
    gl_Position = vec4(corner - 1.0, 0.0, 1.0);
}
)";

const char* const kPictureCopyFragment = R"(#version 330 core
uniform sampler2D uPicture;
in vec2 vTexCoord;
out vec4 fragColor;

void main()
{
    fragColor = texture(uPicture, vTexCoord);
}
)";

// A rectangle of a layer the size of the framebuffer drawn into, texel for pixel, as two triangles over the viewport:
// llvmpipe laid the panel's layer over the window in 0.6 ms this way, against 0.75 with one triangle clipped to it.
const char* const kLayerVertex = R"(#version 330 core
uniform vec4 uPlace;
out vec2 vTexCoord;

void main()
{
    const vec2 corners[6] = vec2[](vec2(0, 0), vec2(1, 0), vec2(0, 1), vec2(0, 1), vec2(1, 0), vec2(1, 1));
    vec2 corner = corners[gl_VertexID];
    vTexCoord = uPlace.xy + corner * uPlace.zw;
    gl_Position = vec4(2.0 * corner - 1.0, 0.0, 1.0);
}
)";

namespace {

// Both stages of the edge filter start with this: the pixel, its four neighbours, and the channel of the colour
// that decides where the edges are, the one that varies most among the five (luma would miss an edge between two
// colours of one brightness, such as a hill against the sky). A pixel whose contrast with its neighbours is low
// keeps its colour: an absolute floor for the dark parts and a share of the brightest value around leave a
// texture's own detail sharp.
const char* const kEdgeFilterHead = R"(#version 330 core
uniform sampler2D uPicture;
uniform vec2 uTexel;
// Where the picture's first pixel lands in the target, which may be the window with the picture on part of it.
uniform ivec2 uOrigin;
out vec4 fragColor;

const float kMinContrast = 0.1;
const float kRelativeContrast = 0.15;

ivec2 p;
ivec2 last;
vec4 centre;
vec3 cn, cs, ce, cw;
vec3 channel;
float contrast;

vec4 colourAt(ivec2 pixel)
{
    return texelFetch(uPicture, clamp(pixel, ivec2(0), last), 0);
}

OVERLAY

// True when the pixel lies on an edge to smooth.
bool onEdge()
{
    p = ivec2(gl_FragCoord.xy) - uOrigin;
    last = textureSize(uPicture, 0) - 1;
    centre = texelFetch(uPicture, p, 0);
    cn = colourAt(p + ivec2(0, 1)).rgb;
    cs = colourAt(p - ivec2(0, 1)).rgb;
    ce = colourAt(p + ivec2(1, 0)).rgb;
    cw = colourAt(p - ivec2(1, 0)).rgb;
    vec3 highest = max(max(max(cn, cs), max(ce, cw)), centre.rgb);
    vec3 ranges = highest - min(min(min(cn, cs), min(ce, cw)), centre.rgb);
    channel = ranges.r >= max(ranges.g, ranges.b) ? vec3(1.0, 0.0, 0.0)
                                                  : ranges.g >= ranges.b ? vec3(0.0, 1.0, 0.0) : vec3(0.0, 0.0, 1.0);
    contrast = dot(ranges, channel);
    return contrast >= max(kMinContrast, dot(highest, channel) * kRelativeContrast);
}
)";

const char* const kEdgeMarkBody = R"(
void main()
{
    if (onEdge())
        discard;
    fragColor = withOverlay(centre);
}
)";

// The edge runs along rows or columns, whichever the value changes less along; it lies between the pixel and the
// neighbour across it with the steeper step. A walk both ways along the line between the two finds where the
// edge ends; the nearer end says how far along a staircase step the pixel lies, which is how much of the
// neighbour's colour (the whole RGBA) it takes. A pixel unlike all its neighbours (a thin line, a lone dot)
// takes some of theirs whatever the walk found.
const char* const kEdgeSmoothBody = R"(
// How far, at most, a pixel unlike all its neighbours is pulled towards them.
const float kSubpixel = 0.75;
// Strides of the walk along an edge, in pixels: it reaches 62.5 pixels each way, for the long steps of a nearly
// level horizon.
const int kSteps = 12;
const float kStride[kSteps] = float[](1.0, 1.0, 1.0, 1.5, 2.0, 2.0, 2.0, 4.0, 8.0, 8.0, 16.0, 16.0);

float valueAt(ivec2 pixel)
{
    return dot(colourAt(pixel).rgb, channel);
}

float valueNear(vec2 position)
{
    return dot(textureLod(uPicture, position, 0.0).rgb, channel);
}

void main()
{
    onEdge();
    float m = dot(centre.rgb, channel);
    float n = dot(cn, channel), s = dot(cs, channel), e = dot(ce, channel), w = dot(cw, channel);
    float ne = valueAt(p + ivec2(1, 1)), nw = valueAt(p + ivec2(-1, 1));
    float se = valueAt(p + ivec2(1, -1)), sw = valueAt(p + ivec2(-1, -1));

    // An edge along the rows changes the value most from one row to the next.
    float fromRowToRow = abs(nw + sw - 2.0 * w) + 2.0 * abs(n + s - 2.0 * m) + abs(ne + se - 2.0 * e);
    float fromColumnToColumn = abs(nw + ne - 2.0 * n) + 2.0 * abs(w + e - 2.0 * m) + abs(sw + se - 2.0 * s);
    bool alongRows = fromRowToRow >= fromColumnToColumn;
    vec2 across = alongRows ? vec2(0.0, uTexel.y) : vec2(uTexel.x, 0.0);
    vec2 along = alongRows ? vec2(uTexel.x, 0.0) : vec2(0.0, uTexel.y);
    float before = alongRows ? s : w, after = alongRows ? n : e;
    float neighbour = after;
    if (abs(before - m) > abs(after - m)) {
        across = -across;
        neighbour = before;
    }
    float edgeValue = 0.5 * (m + neighbour);
    float enough = 0.25 * abs(neighbour - m);
    vec2 centrePosition = (vec2(p) + 0.5) * uTexel;
    vec2 middle = centrePosition + 0.5 * across;

    vec2 back = middle - along, ahead = middle + along;
    float backValue = valueNear(back) - edgeValue, aheadValue = valueNear(ahead) - edgeValue;
    bool backEnded = abs(backValue) >= enough, aheadEnded = abs(aheadValue) >= enough;
    for (int i = 1; i < kSteps && !(backEnded && aheadEnded); ++i) {
        if (!backEnded) {
            back -= kStride[i] * along;
            backValue = valueNear(back) - edgeValue;
            backEnded = abs(backValue) >= enough;
        }
        if (!aheadEnded) {
            ahead += kStride[i] * along;
            aheadValue = valueNear(ahead) - edgeValue;
            aheadEnded = abs(aheadValue) >= enough;
        }
    }
    float toBack = dot(middle - back, along), toAhead = dot(ahead - middle, along);
    float nearerEnd = toBack < toAhead ? backValue : aheadValue;
    // Only an end where the value crosses the edge's own to the far side of this pixel's bends the edge over it.
    bool bendsOverThisPixel = (nearerEnd < 0.0) != (m < edgeValue);
    float edgeShare = bendsOverThisPixel ? 0.5 - min(toBack, toAhead) / (toBack + toAhead) : 0.0;

    float around = (2.0 * (n + s + e + w) + ne + nw + se + sw) / 12.0;
    float unlike = smoothstep(0.0, 1.0, clamp(abs(around - m) / contrast, 0.0, 1.0));
    float share = max(edgeShare, unlike * unlike * kSubpixel);
    fragColor = withOverlay(textureLod(uPicture, centrePosition + share * across, 0.0));
}
)";

// A layer with premultiplied colours laid over the filtered picture wherever the pass draws, as blending it over
// with the weights (1, 1 - alpha) would; or none.
const char* const kWithOverlay = R"(uniform sampler2D uOverlay;

vec4 withOverlay(vec4 colour)
{
    vec4 layer = texelFetch(uOverlay, ivec2(gl_FragCoord.xy), 0);
    return layer + (1.0 - layer.a) * colour;
}
)";

const char* const kWithoutOverlay = R"(vec4 withOverlay(vec4 colour)
{
    return colour;
}
)";

std::string edgeFilterFragment(const char* body, bool overlay)
{
    std::string source = std::string(kEdgeFilterHead) + body;
    replaceAll(source, "OVERLAY", overlay ? kWithOverlay : kWithoutOverlay);
    return source;
}

} // namespace

std::string edgeMarkFragment(bool overlay)
{
    return edgeFilterFragment(kEdgeMarkBody, overlay);
}

std::string edgeSmoothFragment(bool overlay)
{
    return edgeFilterFragment(kEdgeSmoothBody, overlay);
}

} // namespace engine::render::shaders
