// What an object's render handler may draw with: lines from mesh buffers in the object's own draw transform.
#pragma once

#include "engine/scene/Material.h"
#include "engine/scene/MeshData.h"

namespace engine::render {

class Context3D {
public:
    virtual ~Context3D() = default;
    // Draws the vertex buffer as a line list (index entries 1-2 make the first segment, 3-4 the second, ...),
    // with the transform, depth and blending state of the object being rendered.
    virtual void drawLines(const scene::MeshData& mesh, const scene::MaterialSource* material, float opacity) = 0;
};

} // namespace engine::render
