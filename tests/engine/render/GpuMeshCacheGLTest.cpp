// The GPU copies of meshes: an index buffer left for later stays empty until asked for, then holds the mesh's
// indices, and follows the mesh when it changes.
#include "engine/render/detail/GpuMeshCache.h"
#include "engine/scene/ShapeMeshes.h"
#include "support/GLTest.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace engine;
using engine::render::GpuMesh;
using engine::render::GpuMeshCache;
using engine::render::IndexUpload;

namespace {

// What the GL holds in a buffer.
std::vector<std::uint32_t> bufferContents(const GpuMesh& gpu)
{
    glBindBuffer(GL_COPY_READ_BUFFER, gpu.indices.name());
    GLint bytes = 0;
    glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &bytes);
    std::vector<std::uint32_t> indices(std::size_t(bytes) / sizeof(std::uint32_t));
    if (!indices.empty())
        glGetBufferSubData(GL_COPY_READ_BUFFER, 0, bytes, indices.data());
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    return indices;
}

using GpuMeshCacheGLTest = tidewick::testing::GLTest;

TEST_F(GpuMeshCacheGLTest, IndicesLeftForLaterWaitUntilAskedAndFollowTheMesh)
{
    scene::MeshData mesh = scene::makePlaneMesh(4, 4);
    GpuMeshCache cache;

    GpuMesh& gpu = cache.meshFor(mesh, IndexUpload::WhenAsked);
    EXPECT_EQ(gpu.indexCount, mesh.indices().size());
    EXPECT_TRUE(bufferContents(gpu).empty());

    GpuMeshCache::uploadIndices(mesh, gpu);
    EXPECT_EQ(bufferContents(gpu), mesh.indices());

    // The same size refilled in place, then a new size; each waits again until asked.
    std::reverse(mesh.indices().begin(), mesh.indices().end());
    mesh.markChanged();
    cache.meshFor(mesh, IndexUpload::WhenAsked);
    EXPECT_NE(bufferContents(gpu), mesh.indices());
    GpuMeshCache::uploadIndices(mesh, gpu);
    EXPECT_EQ(bufferContents(gpu), mesh.indices());

    mesh.indices().resize(mesh.indices().size() / 2);
    mesh.markChanged();
    EXPECT_EQ(&cache.meshFor(mesh), &gpu);
    EXPECT_EQ(bufferContents(gpu), mesh.indices());
    EXPECT_EQ(gpu.indexCount, mesh.indices().size());
}

} // namespace
