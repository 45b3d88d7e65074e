// The ground drawn through its level of detail: chunks in view and not hidden behind the ground itself, each at
// the coarsest level whose height error stays under a pixel, from the mesh's own vertex buffer; the wireframe
// overlay limited to the chunks in view.
#pragma once

#include "engine/render/GlObjects.h"
#include "engine/render/LargeMeshDrawer.h"
#include "engine/render/LodPrebuilds.h"
#include "engine/render/LodTerrain.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine::render {

class LodMeshDrawer final : public LargeMeshDrawer {
public:
    // `prebuilds`, when given, is asked first for a mesh's level of detail, and must outlive the drawer. Without
    // `cullHidden` the chunks that the mesh itself hides from the eye are drawn too.
    explicit LodMeshDrawer(LodPrebuilds* prebuilds = nullptr, bool cullHidden = true)
        : prebuilds_(prebuilds), cullHidden_(cullHidden)
    {
    }

    // Meshes without the plane layout are drawn in full. The level-of-detail lists of a mesh are built at its
    // first draw (unless built ahead) and again whenever its version moves.
    void draw(const scene::MeshData& mesh, const GpuMesh& gpu, const glm::mat4& model,
              const CameraMatrices& camera) override;
    void drawLines(const scene::MeshData& mesh, const GpuMesh& gpu) override;

private:
    struct Entry {
        std::uint64_t version = 0;
        std::unique_ptr<LodTerrain> lod;
        gl::Buffer indices;
        bool selected = false;
    };
    Entry& entryFor(const scene::MeshData& mesh);
    // One multi-draw of index ranges from the element buffer bound to the current vertex array.
    void drawRanges(unsigned mode, const std::vector<IndexRange>& ranges);

    LodPrebuilds* prebuilds_;
    bool cullHidden_;
    std::unordered_map<const scene::MeshData*, Entry> entries_;
    std::vector<int> counts_;
    std::vector<const void*> offsets_;
};

} // namespace engine::render
