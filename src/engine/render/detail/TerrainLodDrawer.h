// The ground drawn through its level of detail: chunks in view and not hidden behind the ground itself, each at
// the coarsest level whose error stays within the tolerance, from the mesh's own vertex buffer; the wireframe
// overlay limited to the chunks in view.
#pragma once

#include "engine/render/detail/GlObjects.h"
#include "engine/render/detail/TerrainDrawer.h"
#include "engine/render/detail/TerrainLod.h"
#include "engine/render/detail/TerrainLodPrebuilds.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine::render {

class TerrainLodDrawer final : public TerrainDrawer {
public:
    // `prebuilds`, when given, is asked first for a mesh's level of detail, and must outlive the drawer.
    // `morphing`: chunks take the three-pixel tolerance and glide between levels, wherever the current program has
    // the morphing ground's vertex stage (shaders::morphingGroundVertex); otherwise, and without it, they keep
    // to a pixel and switch levels at once. Without `cullHidden` the chunks that the mesh itself hides from the
    // eye are drawn too.
    explicit TerrainLodDrawer(TerrainLodPrebuilds* prebuilds = nullptr, bool morphing = false, bool cullHidden = true)
        : prebuilds_(prebuilds), morphing_(morphing), cullHidden_(cullHidden)
    {
    }

    // Meshes without the plane layout are drawn in full. The level-of-detail lists of a mesh are built at its
    // first draw (unless built ahead) and again whenever its version moves.
    void draw(const scene::MeshData& mesh, GpuMesh& gpu, const glm::mat4& model, const CameraMatrices& camera) override;
    void drawLines(const scene::MeshData& mesh, const GpuMesh& gpu) override;

private:
    struct Entry {
        std::uint64_t version = 0;
        std::unique_ptr<TerrainLod> lod;
        gl::Buffer indices;
        // For the morphing vertex stage: the drawn layer's normals and heights, and the chunks' levels and morphs.
        gl::Texture points;
        gl::Texture chunkMorphs;
        bool selected = false;
    };
    struct MorphUniforms {
        int gridCells = -1, chunkShift = -1, layerStart = -1, rowStride = -1, rowStrideInverse = -1;
    };
    // The lists index the vertices where `gpu`, the mesh's GPU copy, holds them.
    Entry& entryFor(const scene::MeshData& mesh, const GpuMesh& gpu);
    void uploadPoints(Entry& entry, const scene::MeshData& mesh);
    // The morphing stage's uniforms in the current program; none found when it has not that stage.
    static std::optional<MorphUniforms> morphUniforms();
    // The chunks' levels and morphs of the last selection, and the rest of the stage's inputs.
    void bindMorphs(Entry& entry, const MorphUniforms& uniforms, const GpuMesh& gpu);
    // One multi-draw of index ranges from the element buffer bound to the current vertex array, each index
    // moved by `baseVertex`.
    void drawRanges(unsigned mode, const std::vector<IndexRange>& ranges, int baseVertex = 0);

    TerrainLodPrebuilds* prebuilds_;
    bool morphing_;
    bool cullHidden_;
    std::unordered_map<const scene::MeshData*, Entry> entries_;
    std::vector<int> counts_;
    std::vector<const void*> offsets_;
    std::vector<int> baseVertices_;
    std::vector<float> chunkTexels_;
};

} // namespace engine::render
