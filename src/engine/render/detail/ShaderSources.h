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
// Lit material: ambient, diffuse and specular (Blinn-Phong) from the given lights, in the order of the uniform
// array uLights (whose members are color, position, direction, cosCutOff, exponent), optional texture, emissive.
// A variant per light layout: llvmpipe runs a shader with its lights written out several times faster than one
// looping over a uniform count and branching on each light's type.
std::string litFragment(const std::vector<scene::LightType>& lights);
// One flat colour: colour materials and lines.
std::string colorFragment();
// One texture, unlit: texture materials and image planes.
std::string textureFragment();

// A triangle that covers the whole viewport, from gl_VertexID alone (drawn with three vertices and no buffer),
// handing on the texture coordinates (vTexCoord) that lay a picture over the viewport.
extern const char* const kFullScreenVertex;
// Copies the texels of the picture `uPicture` under kFullScreenVertex's texture coordinates.
extern const char* const kPictureCopyFragment;
// The edge filter's two stages over a single-sampled picture `uPicture` whose pixel is `uTexel` wide and high
// in texture coordinates (see EdgeFilter.h). The first writes the colour of the pixels it leaves as they are and
// discards the pixels to smooth; the second smooths the pixel it runs on.
std::string edgeMarkFragment();
std::string edgeSmoothFragment();

} // namespace engine::render::shaders
