// Level-of-detail terrains built on other threads while the window and its GL context are being made, so that the
// first frame finds them ready instead of building them itself. Pure logic, built without GL.
#pragma once

#include "engine/render/detail/TerrainLod.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <future>
#include <memory>
#include <vector>

namespace engine::render {

class TerrainLodPrebuilds {
public:
    // Starts a build, each on a thread of its own, for every mesh under `root` (a form's controls and the 3D
    // objects of its views) that the renderer draws through its level of detail. The meshes must not change
    // while their builds run; reading them meanwhile is fine.
    static TerrainLodPrebuilds startedFor(scene::Node& root);

    // The terrain built from `mesh`, waiting for its build to end; null when none was started for it or the mesh
    // has changed since (the renderer then builds its own). Each build is handed out once.
    std::unique_ptr<TerrainLod> take(const scene::MeshData& mesh);

private:
    struct Build {
        const scene::MeshData* mesh = nullptr;
        std::uint64_t version = 0;
        std::future<std::unique_ptr<TerrainLod>> terrain;
    };
    void startBuildsUnder(scene::Node& node);
    std::vector<Build>::iterator findBuild(const scene::MeshData& mesh);

    std::vector<Build> builds_;
};

} // namespace engine::render
