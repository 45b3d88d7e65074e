// Building the ground's level of detail ahead of the first frame: which meshes get a build, that the build is the
// one the renderer would make, and that a mesh changed meanwhile gets none.
#include "engine/render/detail/TerrainLodPrebuilds.h"
#include "engine/scene/Objects.h"
#include "engine/scene/ShapeMeshes.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::render::TerrainLod;
using engine::render::TerrainLodPrebuilds;

namespace {

// 2 x 193^2 vertices, marked a terrain as a ground is: the renderer draws it through its level of detail. Heights make
// the levels differ from a flat plane's.
constexpr int kN = 192;

class TerrainLodPrebuildsTest : public ::testing::Test {
protected:
    TerrainLodPrebuildsTest()
    {
        auto* holder = root.emplaceChild<scene::Dummy>("holder");
        ground = holder->emplaceChild<scene::Mesh>("ground");
        ground->data().assign(scene::makePlaneMesh(kN, kN));
        for (std::size_t k = 0; k < ground->data().vertices().size(); ++k)
            ground->data().vertices()[k].position.z = float(k % 7) * 0.01f;
        ground->data().markChanged();
        ground->data().setTerrain(true);
        small = root.emplaceChild<scene::Plane>("small");
    }

    scene::Dummy root{"root"};
    scene::Mesh* ground = nullptr;
    scene::Plane* small = nullptr;
};

} // namespace

TEST_F(TerrainLodPrebuildsTest, TerrainsGetTheLevelOfDetailTheRendererWouldBuildOnceEach)
{
    TerrainLodPrebuilds prebuilds = TerrainLodPrebuilds::startedFor(root);
    const std::unique_ptr<TerrainLod> built = prebuilds.take(ground->data());
    ASSERT_NE(built, nullptr);
    const TerrainLod direct(ground->data(), kN);
    EXPECT_EQ(built->indices(), direct.indices());
    for (int level = 0; level < direct.levels(); ++level)
        EXPECT_EQ(built->chunkError(0, level), direct.chunkError(0, level)) << "level " << level;
    EXPECT_EQ(prebuilds.take(ground->data()), nullptr) << "handed out once";
    EXPECT_EQ(prebuilds.take(small->data()), nullptr) << "small meshes are drawn whole";
}

TEST_F(TerrainLodPrebuildsTest, MeshChangedAfterTheStartGetsNoTerrain)
{
    TerrainLodPrebuilds prebuilds = TerrainLodPrebuilds::startedFor(root);
    ground->data().markChanged();
    EXPECT_EQ(prebuilds.take(ground->data()), nullptr);
}

TEST_F(TerrainLodPrebuildsTest, NothingIsStartedForAPlaneNotMarkedATerrainWhateverItsSize)
{
    ground->data().setTerrain(false);
    TerrainLodPrebuilds prebuilds = TerrainLodPrebuilds::startedFor(root);
    EXPECT_EQ(prebuilds.take(ground->data()), nullptr);
}

TEST_F(TerrainLodPrebuildsTest, NothingIsStartedForAMeshWithoutThePlaneLayout)
{
    ground->data().indices().pop_back();
    TerrainLodPrebuilds prebuilds = TerrainLodPrebuilds::startedFor(root);
    EXPECT_EQ(prebuilds.take(ground->data()), nullptr);
}
