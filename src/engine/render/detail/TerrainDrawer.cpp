// The plain full draw of a terrain.
#include "engine/render/detail/TerrainDrawer.h"

#include <epoxy/gl.h>

namespace engine::render {

void drawAllTriangles(const GpuMesh& gpu)
{
    // Rounds down to whole triangles: 100 indices draw 99.
    glDrawElements(GL_TRIANGLES, GLsizei(gpu.indexCount / 3 * 3), GL_UNSIGNED_INT, nullptr);
}

void drawFirstLayer(const GpuMesh& gpu)
{
    // Halves first, then rounds down to whole triangles: two layers of one cell have 12 indices,
    // of which 6 are drawn.
    glDrawElements(GL_TRIANGLES, GLsizei(gpu.indexCount / 2 / 3 * 3), GL_UNSIGNED_INT, nullptr);
}

void TerrainDrawer::drawLines(const scene::MeshData&, const GpuMesh& gpu)
{
    glDrawElements(GL_LINES, GLsizei(gpu.indexCount / 2 * 2), GL_UNSIGNED_INT, nullptr);
}

void FullTerrainDrawer::draw(const scene::MeshData& mesh, GpuMesh& gpu, const glm::mat4&, const CameraMatrices&)
{
    // Must precede the draw, which reads the index buffer filled here.
    GpuMeshCache::uploadIndices(mesh, gpu);
    drawAllTriangles(gpu);
}

} // namespace engine::render
