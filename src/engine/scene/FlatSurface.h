// Recognising a mesh that lies in one plane and is lit as it faces, as a plane's layers are.
#pragma once

#include "engine/scene/MeshData.h"

#include <glm/vec3.hpp>
#include <optional>

namespace engine::scene {

// A plane in mesh coordinates: a point of it and its normal (either way round, not necessarily of unit length).
struct FlatSurface {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 0.0f, 1.0f};
};

// The plane the mesh lies in, when every triangle has its corners on it (to a millionth of the mesh's size), the
// same normal at its three corners, that normal being the plane's, one way or the other, and the triangle wound
// to face the way its normal points. Whichever side such a mesh is seen from, and whether its back faces are
// drawn or not, every pixel it covers is lit with the plane's normal turned towards the eye. Nothing for a mesh
// without triangles or with a triangle of no area.
std::optional<FlatSurface> flatSurface(const MeshData& mesh);

} // namespace engine::scene
