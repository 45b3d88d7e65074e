// How the renderer draws its terrains (a ground): one strategy behind one interface, so a
// level-of-detail scheme can take the place of the plain full draw without touching the rest of the renderer.
#pragma once

#include "engine/render/detail/CameraMatrices.h"
#include "engine/render/detail/GpuMeshCache.h"
#include "engine/scene/MeshData.h"

namespace engine::render {

// Draws the meshes marked as terrains (scene::MeshData::terrain).
class TerrainDrawer {
public:
    virtual ~TerrainDrawer() = default;
    // Draws the triangles of `mesh`, whose GPU copy's vertices are up to date and whose vertex array is bound,
    // with the program, its uniforms and the draw state already set for `model` (mesh coordinates to world). The
    // copy's index buffer is filled only when a strategy asks (GpuMeshCache::uploadIndices). `camera` says where
    // the eye is and what it sees, for strategies that draw less far away or outside the view.
    virtual void draw(const scene::MeshData& mesh, GpuMesh& gpu, const glm::mat4& model,
                      const CameraMatrices& camera) = 0;
    // Draws the mesh's index buffer as a line list (entries 1-2 the first segment, ...) with the mesh's vertex
    // array bound: every segment here; a strategy that culls may keep to what its last draw of `mesh` had in view.
    virtual void drawLines(const scene::MeshData& mesh, const GpuMesh& gpu);
};

// Every triangle, every frame: the reference the level-of-detail work is measured against.
class FullTerrainDrawer final : public TerrainDrawer {
public:
    void draw(const scene::MeshData& mesh, GpuMesh& gpu, const glm::mat4& model, const CameraMatrices& camera) override;
};

// Draws all the triangles of a bound GPU mesh.
void drawAllTriangles(const GpuMesh& gpu);
// Draws the first half of the triangles of a bound GPU mesh: the first of its two layers.
void drawFirstLayer(const GpuMesh& gpu);

} // namespace engine::render
