// Uploading mesh data into GL buffers and describing the vertex layout to the vertex array.
#include "engine/render/GpuMeshCache.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace engine::render {

namespace {

// Vertex attribute slots shared with the shaders' layout qualifiers.
constexpr GLuint kPositionSlot = 0, kNormalSlot = 1, kTexCoordSlot = 2;

// Mirrors each mesh, keyed by its address, in a vertex and an index buffer tied together by a
// vertex array. A matching version returns the entry as it is; otherwise both buffers are refilled
// and the counts and version recorded. The attribute layout is set only for a new entry, because
// refills keep the same buffer names.
void describeLayout()
{
    const auto stride = GLsizei(sizeof(scene::Vertex));
    glEnableVertexAttribArray(kPositionSlot);
    glVertexAttribPointer(kPositionSlot, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(scene::Vertex, position)));
    glEnableVertexAttribArray(kNormalSlot);
    glVertexAttribPointer(kNormalSlot, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(scene::Vertex, normal)));
    glEnableVertexAttribArray(kTexCoordSlot);
    glVertexAttribPointer(kTexCoordSlot, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(scene::Vertex, texCoord)));
}

// Refills in place when the size is unchanged, otherwise reallocates. The target's binding must be current.
void fill(GLenum target, std::size_t oldBytes, std::size_t bytes, const void* data)
{
    // With 4-byte indices, going from 300 to 300 rewrites 1200 bytes in place, while 303 needs new
    // storage.
    if (bytes == oldBytes && bytes > 0)
        glBufferSubData(target, 0, GLsizeiptr(bytes), data);
    else
        glBufferData(target, GLsizeiptr(bytes), bytes > 0 ? data : nullptr, GL_STATIC_DRAW);
}

} // namespace

GpuMesh& GpuMeshCache::meshFor(const scene::MeshData& mesh)
{
    // The GpuMesh sits on the heap behind this slot, so moving the slot would not move the object.
    std::unique_ptr<GpuMesh>& slot = meshes_[&mesh];
    const bool fresh = !slot;
    if (fresh) {
        slot = std::make_unique<GpuMesh>();
        slot->vertexArray = gl::VertexArray::create();
        slot->vertices = gl::Buffer::create();
        slot->indices = gl::Buffer::create();
    }
    GpuMesh& gpu = *slot;
    if (!fresh && gpu.version == mesh.version())
        return gpu;

    glBindVertexArray(gpu.vertexArray.name());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.name());
    fill(GL_ARRAY_BUFFER, gpu.vertexCount * sizeof(scene::Vertex), mesh.vertices().size() * sizeof(scene::Vertex),
         mesh.vertices().data());
    // The vertex array records this binding, so it must be bound already.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.name());
    fill(GL_ELEMENT_ARRAY_BUFFER, gpu.indexCount * sizeof(std::uint32_t),
         mesh.indices().size() * sizeof(std::uint32_t), mesh.indices().data());
    // glVertexAttribPointer captures the current GL_ARRAY_BUFFER, which is still this mesh's
    // vertex buffer.
    if (fresh)
        describeLayout();
    glBindVertexArray(0);
    // The counts change only after both fills, which compare against the old sizes.
    gpu.vertexCount = mesh.vertices().size();
    gpu.indexCount = mesh.indices().size();
    gpu.version = mesh.version();
    gpu.mirroredLayers.reset();
    return gpu;
}

} // namespace engine::render
