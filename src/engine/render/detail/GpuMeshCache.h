// GPU copies of mesh data: one vertex array with its vertex and index buffers per mesh, uploaded again only when
// the mesh's version moves.
#pragma once

#include "engine/render/detail/GlObjects.h"
#include "engine/scene/FlatSurface.h"
#include "engine/scene/MeshData.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine::render {

struct GpuMesh {
    gl::VertexArray vertexArray;
    gl::Buffer vertices;
    gl::Buffer indices;
    std::size_t vertexCount = 0;
    // The mesh's, even while the index buffer waits to be filled.
    std::size_t indexCount = 0;
    std::uint64_t version = 0;
    // The mesh version the index buffer holds: behind `version` while its upload waits.
    std::uint64_t indicesVersion = 0;
    // Whether the mesh is two mirrored layers (a plane), looked at the first time a two-sided draw asks; unknown
    // again after each upload.
    std::optional<bool> mirroredLayers;
    // The plane the mesh lies in when it is flat, looked for the first time a lit draw asks (`flatLookedFor`);
    // looked for again after each upload.
    bool flatLookedFor = false;
    std::optional<scene::FlatSurface> flatSurface;
    // A terrain's rows of `rowLength` vertices lie `rowStride` apart in the vertex buffer (see GpuMeshCache.cpp);
    // both 0 for other meshes, whose vertices lie as in the mesh.
    std::size_t rowLength = 0, rowStride = 0;

    // Where vertex v of the mesh lies in the vertex buffer.
    std::uint32_t gpuIndex(std::uint32_t v) const
    {
        return rowLength == 0 ? v : std::uint32_t(v + (rowStride - rowLength) * (v / rowLength));
    }
};

// Fills the buffer bound to GL_COPY_WRITE_BUFFER with the mesh's `indices` as `gpu`, its copy, holds their
// vertices; storage of the same size is refilled in place.
void fillBoundIndices(const GpuMesh& gpu, const std::vector<std::uint32_t>& indices);

// Whether `GpuMeshCache::meshFor` fills the index buffer at once, or leaves it until `uploadIndices` asks: a
// terrain drawn through its level of detail draws from index lists of its own, and its full index buffer, a dozen
// megabytes for the island's ground, is only needed to draw it whole or as lines.
enum class IndexUpload { Now, WhenAsked };

class GpuMeshCache {
public:
    // The GPU copy of `mesh`, brought up to date: buffers are made the first time, refilled in place while the
    // sizes stay (the sea's vertices change on every frame) and reallocated only when a size changes. Copies are
    // keyed by the mesh's address and kept for the renderer's life, since scenes make their meshes once; a mesh
    // born later at the same address reuses the copy (mesh versions are unique, so it is refilled).
    GpuMesh& meshFor(const scene::MeshData& mesh, IndexUpload indices = IndexUpload::Now);
    // Fills the index buffer of `gpu`, the copy of `mesh` that meshFor brought up to date, unless it holds the
    // mesh's indices already.
    static void uploadIndices(const scene::MeshData& mesh, GpuMesh& gpu);

private:
    std::unordered_map<const scene::MeshData*, std::unique_ptr<GpuMesh>> meshes_;
};

} // namespace engine::render
