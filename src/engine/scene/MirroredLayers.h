// Recognising a mesh made of two layers that show the same surface from its two sides, as a plane's do.
#pragma once

#include "engine/scene/MeshData.h"

namespace engine::scene {

// True when the second half of the vertices repeats the first at the same places and texture coordinates with
// the normals turned round, and the second half of the triangles repeats the first's over those vertices wound
// the other way. Drawn without culling, such a mesh covers every pixel twice with the same colour and depth.
bool hasMirroredLayers(const MeshData& mesh);

} // namespace engine::scene
