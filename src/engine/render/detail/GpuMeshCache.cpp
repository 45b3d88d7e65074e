// Uploading mesh data into GL buffers and describing the vertex layout to the vertex array.
#include "engine/render/detail/GpuMeshCache.h"

#include "engine/core/Errors.h"

#include <epoxy/gl.h>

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

// Writes the vertices straight into the bound array buffer's storage (reallocated when the count changed), with
// no staging copy in between.
void fillVertices(std::size_t oldCount, const std::vector<scene::Vertex>& vertices)
{
    const auto bytes = GLsizeiptr(vertices.size() * sizeof(GpuVertex));
    if (vertices.size() != oldCount || vertices.empty())
        glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STATIC_DRAW);
    if (vertices.empty())
        return;
    auto* out = static_cast<GpuVertex*>(
        glMapBufferRange(GL_ARRAY_BUFFER, 0, bytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
    if (!out)
        throw Error("A vertex buffer of " + std::to_string(bytes) + " bytes cannot be mapped for writing.");
    for (const scene::Vertex& v : vertices)
        *out++ = {v.position, v.normal, v.texCoord};
    glUnmapBuffer(GL_ARRAY_BUFFER);
}

} // namespace

void GpuMeshCache::uploadIndices(const scene::MeshData& mesh, GpuMesh& gpu)
{
    if (gpu.indicesVersion == gpu.version)
        return;
    // Through the copy binding, so that no vertex array's element buffer changes (the mesh's own holds this buffer
    // from its creation). Storage of the same size is refilled in place; a buffer never filled has none.
    glBindBuffer(GL_COPY_WRITE_BUFFER, gpu.indices.name());
    GLint storedBytes = 0;
    glGetBufferParameteriv(GL_COPY_WRITE_BUFFER, GL_BUFFER_SIZE, &storedBytes);
    const std::size_t bytes = mesh.indices().size() * sizeof(std::uint32_t);
    if (bytes == std::size_t(storedBytes) && bytes > 0)
        glBufferSubData(GL_COPY_WRITE_BUFFER, 0, GLsizeiptr(bytes), mesh.indices().data());
    else
        glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(bytes), bytes > 0 ? mesh.indices().data() : nullptr,
                     GL_STATIC_DRAW);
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
        fillVertices(fresh ? 0 : gpu.vertexCount, mesh.vertices());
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
