// Line overlays drawn from mesh buffers.
#include "engine/render/detail/LineContext.h"

#include <epoxy/gl.h>

namespace engine::render {

namespace {

// Draws a mesh's index buffer as line segments over the object last given to setObject: lineColour
// picks the colour, Shading receives it with the transform, and the draw goes through
// glDrawElements or, for terrain, the terrain drawer.
glm::vec4 lineColour(const scene::MaterialSource* material, float opacity)
{
    AlphaColor c = 0xFFFFFFFF;
    if (const auto* colored = dynamic_cast<const scene::ColorMaterialSource*>(material))
        c = colored->color;
    else if (const auto* lit = dynamic_cast<const scene::LightMaterialSource*>(material))
        c = lit->diffuse;
    glm::vec4 v = toVec4(c);
    v.w *= opacity; // alpha
    return v;
}

} // namespace

void LineContext::drawLines(const scene::MeshData& mesh, const scene::MaterialSource* material, float opacity)
{
    const GpuMesh& gpu = meshes_.meshFor(mesh);
    // A segment takes two indices, so one index draws nothing, and below an odd count is rounded
    // down: 5 indices draw 2 segments.
    if (gpu.indexCount < 2)
        return;
    shading_.prepareLines(model_, lineColour(material, opacity));
    applyDrawState(state_);
    glBindVertexArray(gpu.vertexArray.name());
    if (mesh.terrain())
        terrainDrawer_.drawLines(mesh, gpu);
    else
        glDrawElements(GL_LINES, GLsizei(gpu.indexCount / 2 * 2), GL_UNSIGNED_INT, nullptr);
}

} // namespace engine::render
