// The terrain mark: it goes with a copy of the mesh and stays through new buffers.
#include "engine/scene/MeshData.h"
#include "engine/scene/ShapeMeshes.h"

#include <gtest/gtest.h>

using namespace engine::scene;

TEST(MeshDataTest, TheTerrainMarkGoesWithACopyAndStaysThroughNewBuffers)
{
    MeshData ground;
    EXPECT_FALSE(ground.terrain()) << "meshes are drawn whole unless marked";
    ground.setTerrain(true);

    ground.assign(std::vector<Vertex>(4), std::vector<std::uint32_t>{0, 1, 2, 2, 1, 3});
    EXPECT_TRUE(ground.terrain()) << "new buffers";
    MeshData view;
    view.assign(ground);
    EXPECT_TRUE(view.terrain()) << "assigned a marked mesh";
    EXPECT_TRUE(MeshData(ground).terrain()) << "copied";
    ground.clear();
    EXPECT_TRUE(ground.terrain()) << "cleared";

    ground.assign(makePlaneMesh(4, 4));
    EXPECT_FALSE(ground.terrain()) << "assigned an unmarked mesh";
}
