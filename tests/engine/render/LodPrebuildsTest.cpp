// Building the ground's level of detail ahead of the first frame: which meshes get a build, that the build is the
// one the renderer would make, and that a mesh changed meanwhile gets none.
#include "engine/render/LodPrebuilds.h"
#include "engine/scene/Objects.h"
#include "engine/scene/ShapeMeshes.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::render::LodPrebuilds;
using engine::render::LodTerrain;

namespace {

// 2 x 193^2 vertices, marked large as a ground is: the renderer draws it through its level of detail. Heights make
// the levels differ from a flat plane's.
constexpr int kN = 192;

class LodPrebuildsTest : public ::testing::Test {
protected:
    LodPrebuildsTest()
    {
        auto* holder = root.emplaceChild<scene::Dummy>("holder");
        ground = holder->emplaceChild<scene::Mesh>("ground");
        ground->data().assign(scene::makePlaneMesh(kN, kN));
        for (std::size_t k = 0; k < ground->data().vertices().size(); ++k)
            ground->data().vertices()[k].position.z = float(k % 7) * 0.01f;
        ground->data().markChanged();
        ground->data().setLarge(true);
        small = root.emplaceChild<scene::Plane>("small");
    }

    scene::Dummy root{"root"};
    scene::Mesh* ground = nullptr;
    scene::Plane* small = nullptr;
};

} // namespace

TEST_F(LodPrebuildsTest, LargePlaneMeshesGetTheTerrainTheRendererWouldBuildOnceEach)
{
    LodPrebuilds prebuilds = LodPrebuilds::startedFor(root);
    const std::unique_ptr<LodTerrain> built = prebuilds.take(ground->data());
    ASSERT_NE(built, nullptr);
    const LodTerrain direct(ground->data(), kN);
    EXPECT_EQ(built->indices(), direct.indices());
    for (int level = 0; level < direct.levels(); ++level)
        EXPECT_EQ(built->chunkError(0, level), direct.chunkError(0, level)) << "level " << level;
    EXPECT_EQ(prebuilds.take(ground->data()), nullptr) << "handed out once";
    EXPECT_EQ(prebuilds.take(small->data()), nullptr) << "small meshes are drawn whole";
}

TEST_F(LodPrebuildsTest, MeshChangedAfterTheStartGetsNoTerrain)
{
    LodPrebuilds prebuilds = LodPrebuilds::startedFor(root);
    ground->data().markChanged();
    EXPECT_EQ(prebuilds.take(ground->data()), nullptr);
}

TEST_F(LodPrebuildsTest, NothingIsStartedForAPlaneNotMarkedLargeWhateverItsSize)
{
    ground->data().setLarge(false);
    LodPrebuilds prebuilds = LodPrebuilds::startedFor(root);
    EXPECT_EQ(prebuilds.take(ground->data()), nullptr);
}

TEST_F(LodPrebuildsTest, NothingIsStartedForAMeshWithoutThePlaneLayout)
{
    ground->data().indices().pop_back();
    LodPrebuilds prebuilds = LodPrebuilds::startedFor(root);
    EXPECT_EQ(prebuilds.take(ground->data()), nullptr);
}
