// GLSL sources of the renderer's three programs, built into the binary.
#pragma once

namespace engine::render::shaders {

// Shared by all programs: world position, normal and texture coordinate for the fragment stage. Attribute
// slots: 0 position, 1 normal, 2 texture coordinate.
extern const char* const kVertex;
// Lit material: ambient, diffuse and specular (Blinn-Phong) from up to eight lights, optional texture, emissive.
extern const char* const kLitFragment;
// One flat colour: colour materials and lines.
extern const char* const kColorFragment;
// One texture, unlit: texture materials and image planes.
extern const char* const kTextureFragment;

} // namespace engine::render::shaders
