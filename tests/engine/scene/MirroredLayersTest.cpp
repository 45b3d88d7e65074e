// Which meshes count as two mirrored layers: planes, whole or outlined, do; any mismatch between the halves means
// they do not.
#include "engine/scene/MirroredLayers.h"
#include "engine/scene/ShapeMeshes.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace engine::scene;

// The sizes run from a single cell, the smallest grid, through an uneven 3 x 2 to a larger square,
// so an answer that depended on equal sides or on one size would show.
TEST(MirroredLayersTest, PlanesOfEverySizeHaveThem)
{
    for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{16, 16}})
        EXPECT_TRUE(hasMirroredLayers(makePlaneMesh(w, h))) << w << " x " << h;
    EXPECT_TRUE(hasMirroredLayers(makeOutlinedPlaneMesh({{0.3f, 0.1f}, {0.8f, 0.2f}, {0.9f, 0.7f}, {0.2f, 0.6f}})))
        << "an outlined part";
}

// A closed shape fails because its second half is not its first half turned over. The empty mesh
// needs its own check: with no vertices or triangles to compare, nothing could mismatch, yet the
// answer must still be false.
TEST(MirroredLayersTest, OtherShapesAndEmptyMeshesDoNot)
{
    EXPECT_FALSE(hasMirroredLayers(makeSphereMesh(8, 8)));
    EXPECT_FALSE(hasMirroredLayers(makeBoxFrontBackMesh()));
    EXPECT_FALSE(hasMirroredLayers(MeshData{}));
}

// Each change spoils one thing in a fresh copy of a valid plane, so a failure names the one
// comparison that missed it.
TEST(MirroredLayersTest, AnyDifferenceBetweenTheHalvesBreaksThem)
{
    using Change = std::function<void(std::vector<Vertex>&, std::vector<std::uint32_t>&)>;
    const std::pair<const char*, Change> changes[] = {
        {"a back vertex moved", [](auto& v, auto&) { v[v.size() / 2 + 1].position.z = 0.01f; }},
        {"a back texture coordinate moved", [](auto& v, auto&) { v.back().texCoord.x = 0.5f; }},
        {"a back normal not turned round", [](auto& v, auto&) { v.back().normal = v[v.size() / 2 - 1].normal; }},
        {"a back triangle wound like its front one",
         [](auto&, auto& i) { std::swap(i[i.size() / 2 + 1], i[i.size() / 2 + 2]); }},
        {"a back triangle on the front layer", [](auto&, auto& i) { i.back() -= 9; }},
        {"one vertex more", [](auto& v, auto&) { v.push_back(v.front()); }},
    };
    for (const auto& [what, change] : changes) {
        // A 2 x 2 plane has 3 x 3 = 9 points a layer, 18 vertices in all. That is why taking 9
        // from a back index lands on the matching front vertex; another size here would need
        // another number there.
        const MeshData plane = makePlaneMesh(2, 2);
        std::vector<Vertex> vertices = plane.vertices();
        std::vector<std::uint32_t> indices = plane.indices();
        change(vertices, indices);
        MeshData changed;
        changed.assign(std::move(vertices), std::move(indices));
        EXPECT_FALSE(hasMirroredLayers(changed)) << what;
    }
}
