// Finding the large plane meshes of a form and building their level of detail on other threads.
#include "engine/render/LodPrebuilds.h"

#include "engine/scene/Objects.h"

#include <algorithm>

namespace engine::render {

// Walks a node tree, starts one background build per large plane mesh, and later hands each result
// over once. A record pairs the mesh's address with its version at the start, and `take` waits for
// an unfinished build. The builds read the meshes by reference from other threads, so a mesh must
// stay alive and unchanged until its build ends.
LodPrebuilds LodPrebuilds::startedFor(scene::Node& root)
{
    LodPrebuilds prebuilds;
    prebuilds.startBuildsUnder(root);
    return prebuilds;
}

void LodPrebuilds::startBuildsUnder(scene::Node& node)
{
    if (const auto* object = dynamic_cast<const scene::MeshObject*>(&node))
        for (const scene::MeshObject::Part& part : object->parts()) {
            const scene::MeshData& mesh = part.data;
            // A mesh shared by several parts is built once.
            if (!mesh.large() || findBuild(mesh) != builds_.end())
                continue;
            const std::optional<int> n = LodTerrain::planeSubdivisions(mesh);
            if (!n)
                continue;
            auto build = [&mesh, n = *n] { return std::make_unique<LodTerrain>(mesh, n); };
            builds_.push_back({&mesh, mesh.version(), std::async(std::launch::async, build)});
        }
    for (std::size_t i = 0; i < node.childrenCount(); ++i)
        startBuildsUnder(*node.child(i));
}

std::vector<LodPrebuilds::Build>::iterator LodPrebuilds::findBuild(const scene::MeshData& mesh)
{
    return std::find_if(builds_.begin(), builds_.end(), [&](const Build& b) { return b.mesh == &mesh; });
}

std::unique_ptr<LodTerrain> LodPrebuilds::take(const scene::MeshData& mesh)
{
    const auto build = findBuild(mesh);
    // `get` empties the future, so a second `take` of the same mesh gives null.
    if (build == builds_.end() || !build->terrain.valid())
        return nullptr;
    std::unique_ptr<LodTerrain> terrain = build->terrain.get();
    // A mesh changed since the start gets null, though its build was still waited for.
    return build->version == mesh.version() ? std::move(terrain) : nullptr;
}

} // namespace engine::render
