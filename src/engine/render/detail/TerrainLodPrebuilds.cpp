// Finding the terrains of a form and building their level of detail on other threads.
#include "engine/render/detail/TerrainLodPrebuilds.h"

#include "engine/scene/Objects.h"

#include <algorithm>

namespace engine::render {

// Walks a node tree depth first and starts one asynchronous TerrainLod build per distinct terrain
// mesh, keeping each future beside the mesh's address and its version at that moment. A later take
// finds the build by address, waits for it and hands the terrain over only if the version still
// matches.
TerrainLodPrebuilds TerrainLodPrebuilds::startedFor(scene::Node& root)
{
    TerrainLodPrebuilds prebuilds;
    prebuilds.startBuildsUnder(root);
    return prebuilds;
}

void TerrainLodPrebuilds::startBuildsUnder(scene::Node& node)
{
    if (const auto* object = dynamic_cast<const scene::MeshObject*>(&node))
        for (const scene::MeshObject::Part& part : object->parts()) {
            const scene::MeshData& mesh = part.data;
            if (!mesh.terrain() || findBuild(mesh) != builds_.end())
                continue;
            const std::optional<int> n = TerrainLod::planeSubdivisions(mesh);
            if (!n)
                continue;
            // The task holds the mesh by reference, so the mesh must outlive it; n is copied
            // because the optional ends with this iteration.
            auto build = [&mesh, n = *n] { return std::make_unique<TerrainLod>(mesh, n); };
            builds_.push_back({&mesh, mesh.version(), std::async(std::launch::async, build)});
        }
    for (std::size_t i = 0; i < node.childrenCount(); ++i)
        startBuildsUnder(*node.child(i));
}

std::vector<TerrainLodPrebuilds::Build>::iterator TerrainLodPrebuilds::findBuild(const scene::MeshData& mesh)
{
    return std::find_if(builds_.begin(), builds_.end(), [&](const Build& b) { return b.mesh == &mesh; });
}

std::unique_ptr<TerrainLod> TerrainLodPrebuilds::take(const scene::MeshData& mesh)
{
    const auto build = findBuild(mesh);
    // get() leaves the future invalid, so a second take for the same mesh ends here.
    if (build == builds_.end() || !build->terrain.valid())
        return nullptr;
    std::unique_ptr<TerrainLod> terrain = build->terrain.get();
    return build->version == mesh.version() ? std::move(terrain) : nullptr;
}

} // namespace engine::render
