// The plain full draw of a large mesh.
#include "engine/render/LargeMeshDrawer.h"

#include <epoxy/gl.h>

namespace engine::render {

// Issues indexed draws from the start of the bound vertex array's index buffer, with counts cut to
// whole primitives; the caller binds the array first.
void drawAllTriangles(const GpuMesh& gpu)
{
    glDrawElements(GL_TRIANGLES, GLsizei(gpu.indexCount / 3 * 3), GL_UNSIGNED_INT, nullptr);
}

void drawFirstLayer(const GpuMesh& gpu)
{
    // For 18 indices, half is 9, three whole triangles; for 20, 10 is cut to 9.
    glDrawElements(GL_TRIANGLES, GLsizei(gpu.indexCount / 2 / 3 * 3), GL_UNSIGNED_INT, nullptr);
}

void LargeMeshDrawer::drawLines(const scene::MeshData&, const GpuMesh& gpu)
{
    glDrawElements(GL_LINES, GLsizei(gpu.indexCount / 2 * 2), GL_UNSIGNED_INT, nullptr);
}

void FullMeshDrawer::draw(const scene::MeshData&, const GpuMesh& gpu, const glm::mat4&, const CameraMatrices&)
{
    drawAllTriangles(gpu);
}

} // namespace engine::render
