// The Context3D handed to render handlers: lines from a mesh's own GPU buffers, in the transform and state of the
// object just drawn.
#pragma once

#include "engine/render/Context3D.h"
#include "engine/render/detail/DrawState.h"
#include "engine/render/detail/GpuMeshCache.h"
#include "engine/render/detail/Shading.h"
#include "engine/render/detail/TerrainDrawer.h"

#include <glm/mat4x4.hpp>

namespace engine::render {

class LineContext final : public Context3D {
public:
    // Terrains' lines go through `terrainDrawer`, the strategy that draws their triangles.
    LineContext(GpuMeshCache& meshes, Shading& shading, TerrainDrawer& terrainDrawer)
        : meshes_(meshes), shading_(shading), terrainDrawer_(terrainDrawer)
    {
    }

    // The object whose handler is about to run: its draw transform and state.
    void setObject(const glm::mat4& model, const DrawState& state)
    {
        model_ = model;
        state_ = state;
    }

    // The mesh's vertex buffer with its index buffer taken two entries a segment (no per-frame copy), in the
    // material's colour (a colour material's colour, a lit material's diffuse, white otherwise) at `opacity`.
    void drawLines(const scene::MeshData& mesh, const scene::MaterialSource* material, float opacity) override;

private:
    GpuMeshCache& meshes_;
    Shading& shading_;
    TerrainDrawer& terrainDrawer_;
    glm::mat4 model_{1.0f};
    DrawState state_;
};

} // namespace engine::render
