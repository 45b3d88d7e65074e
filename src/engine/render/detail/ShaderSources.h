// GLSL sources of the renderer's programs, built into the binary.
#pragma once

#include "engine/scene/Objects.h"

#include <string>
#include <vector>

namespace engine::render::shaders {

// Shared by all programs: world position, normal and texture coordinate for the fragment stage. Attribute
// slots: 0 position, 1 normal, 2 texture coordinate.
std::string vertex();
// The same outputs for the ground drawn through its morphing level of detail: each vertex of the second layer
// glides toward the next coarser level's surface (height and normal) by the morph of its place in the grid, read
// from the textures on units 1 (uGroundPoints) and 2 (uChunkMorphs). See TerrainLod::morphAt.
std::string morphingGroundVertex();
// Every fragment stage has `uniform bool uCoversTwice`: set, the alpha written stands for two layers blended.
//
// A power a lit program raises to with pow() of its uniform (uShininess, a light's exponent), rather than one
// written into it.
constexpr int kUniformPower = -1;
// The largest power written out as multiplications: seven squarings and as many products at most.
constexpr int kMaxWrittenPower = 128;

// The power a lit program writes out for an exponent: the exponent itself when it is a whole number from 1 to
// kMaxWrittenPower, otherwise kUniformPower. llvmpipe computes pow() from a logarithm and an exponential, each a
// polynomial, several times the work of squaring; the town lamps, the torch (exponent 4) and every material
// (shininess 30) have whole powers.
int writtenPower(float exponent);

// How a lit program writes one light: its type, its cone's written power (kUniformPower for all but spots),
// whether it is a spot standing at the eye (a headlight, whose light comes from where the eye looks from), and the
// slot of uLights whose colour it shares, if an earlier one (-1: its own). Lights of one colour add up their
// weights and multiply the colour in once (the town's four lamps).
struct WrittenLight {
    scene::LightType type = scene::LightType::Directional;
    int spotPower = kUniformPower;
    bool atEye = false;
    int colourSlot = -1;

    auto operator<=>(const WrittenLight&) const = default;
};

// What a lit program is written for: its lights, in the order of the uniform array uLights, and the material's
// written shininess.
struct LitLayout {
    std::vector<WrittenLight> lights;
    int shininessPower = kUniformPower;

    auto operator<=>(const LitLayout&) const = default;
};

// Lit material: ambient, diffuse and specular (Blinn-Phong) from the layout's lights (uLights' members are color,
// position, direction, cosCutOff, exponent), optional texture, emissive. A variant per layout: llvmpipe runs a
// shader with its lights written out several times faster than one looping over a uniform count and branching on
// each light's type.
std::string litFragment(const LitLayout& layout);
// One flat colour: colour materials and lines.
std::string colorFragment();
// One texture, unlit: texture materials and image planes.
std::string textureFragment();

// A triangle that covers the whole viewport, from gl_VertexID alone (drawn with three vertices and no buffer),
// handing on the texture coordinates (vTexCoord) that lay a picture over the viewport.
extern const char* const kFullScreenVertex;
// Copies the texels of the picture `uPicture` under kFullScreenVertex's texture coordinates.
extern const char* const kPictureCopyFragment;
// Two triangles over the viewport, handing on the texture coordinates of the rectangle `uPlace` (corner, size) of
// a texture to be copied with kPictureCopyFragment.
extern const char* const kLayerVertex;
// The edge filter's two stages over a single-sampled picture `uPicture` whose pixel is `uTexel` wide and high
// in texture coordinates (see EdgeFilter.h). The first writes the colour of the pixels it leaves as they are and
// discards the pixels to smooth; the second smooths the pixel it runs on.
// With `overlay`, each also lays the layer `uOverlay` (premultiplied colours, the target's size) over what it writes.
std::string edgeMarkFragment(bool overlay);
std::string edgeSmoothFragment(bool overlay);

} // namespace engine::render::shaders
