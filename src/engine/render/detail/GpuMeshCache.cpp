// Uploading mesh data into GL buffers and describing the vertex layout to the vertex array.
#include "engine/render/detail/GpuMeshCache.h"

#include "engine/core/Errors.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace engine::render {

namespace {

// Vertex attribute slots shared with the shaders' layout qualifiers.
constexpr GLuint kPositionSlot = 0, kNormalSlot = 1, kTexCoordSlot = 2;

// What the shaders read of a vertex: the tangent frame stays in the mesh data, which keeps 24 of its 56 bytes
// off the GPU copy (13 MB of the ground).
struct GpuVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 texCoord;
};

void describeLayout()
{
    const auto stride = GLsizei(sizeof(GpuVertex));
    glEnableVertexAttribArray(kPositionSlot);
    glVertexAttribPointer(kPositionSlot, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(kNormalSlot);
    glVertexAttribPointer(kNormalSlot, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(kTexCoordSlot);
    glVertexAttribPointer(kTexCoordSlot, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GpuVertex, texCoord)));
}

// llvmpipe shades a vertex of an indexed draw once for as long as its cache slot, the index modulo 256, keeps it.
// The island's rows are 512 vertices long, so all the vertices of a column would share one slot and each be shaded
// about twice. A terrain whose layers are square grids has each row padded on the GPU to a stride that leaves 2 over
// a multiple of 256: the vertices of neighbouring rows and columns of a chunk then keep slots of their own while it
// is drawn.
constexpr std::size_t kVertexCacheSlots = 256, kStrideOverSlots = 2;

// Sets the copy's row length and stride: a terrain's grid rows, nothing for other meshes.
void chooseRows(const scene::MeshData& mesh, GpuMesh& gpu)
{
    gpu.rowLength = gpu.rowStride = 0;
    const std::size_t layer = mesh.vertices().size() / 2;
    const auto side = std::size_t(std::lround(std::sqrt(double(layer))));
    if (!mesh.terrain() || side == 0 || side * side != layer || 2 * layer != mesh.vertices().size())
        return;
    gpu.rowLength = side;
    gpu.rowStride = side + (kVertexCacheSlots + kStrideOverSlots - side % kVertexCacheSlots) % kVertexCacheSlots;
}

// The storage of the buffer bound to `target`, `bytes` long (reallocated when its size changes), mapped for
// writing it whole, with no staging copy in between; null when empty. `what` names the buffer should it fail.
void* mappedForWriting(GLenum target, GLsizeiptr bytes, const char* what)
{
    GLint storedBytes = 0;
    glGetBufferParameteriv(target, GL_BUFFER_SIZE, &storedBytes);
    if (bytes != storedBytes || bytes == 0)
        glBufferData(target, bytes, nullptr, GL_STATIC_DRAW);
    if (bytes == 0)
        return nullptr;
    void* out = glMapBufferRange(target, 0, bytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
    if (!out)
        throw Error(std::string(what) + " of " + std::to_string(bytes) + " bytes cannot be mapped for writing.");
    return out;
}

// Writes the vertices into the bound array buffer; a padded row ends with copies of its last vertex, which no
// index names.
void fillVertices(const std::vector<scene::Vertex>& vertices, const GpuMesh& gpu)
{
    const std::size_t count = vertices.empty() ? 0 : std::size_t(gpu.gpuIndex(std::uint32_t(vertices.size() - 1))) + 1;
    auto* out = static_cast<GpuVertex*>(
        mappedForWriting(GL_ARRAY_BUFFER, GLsizeiptr(count * sizeof(GpuVertex)), "A vertex buffer"));
    if (!out)
        return;
    const std::size_t padding = gpu.rowStride - gpu.rowLength;
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        const scene::Vertex& v = vertices[k];
        *out++ = {v.position, v.normal, v.texCoord};
        if (gpu.rowLength != 0 && (k + 1) % gpu.rowLength == 0 && k + 1 < vertices.size())
            out = std::fill_n(out, padding, out[-1]);
    }
    glUnmapBuffer(GL_ARRAY_BUFFER);
}

} // namespace

void fillBoundIndices(const GpuMesh& gpu, const std::vector<std::uint32_t>& indices)
{
    auto* out = static_cast<std::uint32_t*>(
        mappedForWriting(GL_COPY_WRITE_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), "An index buffer"));
    if (!out)
        return;
    std::transform(indices.begin(), indices.end(), out, [&gpu](std::uint32_t v) { return gpu.gpuIndex(v); });
    glUnmapBuffer(GL_COPY_WRITE_BUFFER);
}

void GpuMeshCache::uploadIndices(const scene::MeshData& mesh, GpuMesh& gpu)
{
    if (gpu.indicesVersion == gpu.version)
        return;
    // Through the copy binding, so that no vertex array's element buffer changes (the mesh's own holds this buffer
    // from its creation). Storage of the same size is refilled in place; a buffer never filled has none.
    glBindBuffer(GL_COPY_WRITE_BUFFER, gpu.indices.name());
    fillBoundIndices(gpu, mesh.indices());
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    gpu.indicesVersion = gpu.version;
}

GpuMesh& GpuMeshCache::meshFor(const scene::MeshData& mesh, IndexUpload indices)
{
    std::unique_ptr<GpuMesh>& slot = meshes_[&mesh];
    const bool fresh = !slot;
    if (fresh) {
        slot = std::make_unique<GpuMesh>();
        slot->vertexArray = gl::VertexArray::create();
        slot->vertices = gl::Buffer::create();
        slot->indices = gl::Buffer::create();
    }
    GpuMesh& gpu = *slot;
    if (fresh || gpu.version != mesh.version()) {
        glBindVertexArray(gpu.vertexArray.name());
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.name());
        chooseRows(mesh, gpu);
        fillVertices(mesh.vertices(), gpu);
        if (fresh) {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.name());
            describeLayout();
        }
        glBindVertexArray(0);
        gpu.vertexCount = mesh.vertices().size();
        gpu.indexCount = mesh.indices().size();
        gpu.version = mesh.version();
        gpu.mirroredLayers.reset();
        gpu.flatLookedFor = false;
    }
    if (indices == IndexUpload::Now)
        uploadIndices(mesh, gpu);
    return gpu;
}

} // namespace engine::render
