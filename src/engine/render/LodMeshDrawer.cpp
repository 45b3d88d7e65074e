// Level-of-detail drawing of the ground with GL multi-draws over index ranges.
#include "engine/render/LodMeshDrawer.h"

#include <epoxy/gl.h>

#include <cstdint>

namespace engine::render {

LodMeshDrawer::Entry& LodMeshDrawer::entryFor(const scene::MeshData& mesh)
{
    Entry& entry = entries_[&mesh];
    // Change stamps start at 1, so a new entry is always built, and a mesh without the plane layout is looked at
    // once per version rather than at every draw.
    if (entry.version == mesh.version())
        return entry;
    entry.version = mesh.version();
    entry.selected = false;
    // A build started ahead was made for this very version, after the same check of the layout.
    entry.lod = prebuilds_ ? prebuilds_->take(mesh) : nullptr;
    if (!entry.lod) {
        if (const std::optional<int> n = LodTerrain::planeSubdivisions(mesh))
            entry.lod = std::make_unique<LodTerrain>(mesh, *n);
    }
    if (entry.lod) {
        if (!entry.indices)
            entry.indices = gl::Buffer::create();
        // Uploaded through the copy buffer binding so that no vertex array's element buffer changes.
        glBindBuffer(GL_COPY_WRITE_BUFFER, entry.indices.name());
        glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(entry.lod->indices().size() * sizeof(std::uint32_t)),
                     entry.lod->indices().data(), GL_STATIC_DRAW);
        glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
        entry.lod->releaseIndices();
    }
    return entry;
}

void LodMeshDrawer::drawRanges(unsigned mode, const std::vector<IndexRange>& ranges)
{
    counts_.clear();
    offsets_.clear();
    for (const IndexRange& r : ranges) {
        counts_.push_back(int(r.count));
        offsets_.push_back(reinterpret_cast<const void*>(r.first * sizeof(std::uint32_t)));
    }
    if (!counts_.empty())
        glMultiDrawElements(mode, counts_.data(), GL_UNSIGNED_INT, offsets_.data(), GLsizei(counts_.size()));
}

void LodMeshDrawer::draw(const scene::MeshData& mesh, const GpuMesh& gpu, const glm::mat4& model,
                         const CameraMatrices& camera)
{
    Entry& entry = entryFor(mesh);
    if (!entry.lod) {
        drawAllTriangles(gpu);
        return;
    }
    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    LodView view;
    view.model = model;
    view.viewProjection = camera.viewProjection;
    view.eye = camera.eye;
    view.pixelsPerRadian = 0.5f * float(viewport[3]) * camera.projection[1][1];
    view.cullHidden = cullHidden_;
    entry.lod->select(view);
    entry.selected = true;

    // The chunks' lists index the mesh's own vertices: borrow the mesh's vertex array with their element buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indices.name());
    drawRanges(GL_TRIANGLES, entry.lod->triangles());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.name());
    // The first layer faces down: seen only from under the ground, where it is drawn whole.
    if (entry.lod->undersideInView())
        drawRanges(GL_TRIANGLES, {IndexRange{0, gpu.indexCount / 2 / 3 * 3}});
}

void LodMeshDrawer::drawLines(const scene::MeshData& mesh, const GpuMesh& gpu)
{
    const auto found = entries_.find(&mesh);
    if (found == entries_.end() || !found->second.lod || !found->second.selected ||
        found->second.version != mesh.version()) {
        LargeMeshDrawer::drawLines(mesh, gpu);
        return;
    }
    drawRanges(GL_LINES, found->second.lod->lineRanges());
}

} // namespace engine::render
