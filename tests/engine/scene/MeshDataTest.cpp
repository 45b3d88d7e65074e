// The large-mesh mark: it goes with a copy of the mesh and stays through new buffers.
#include "engine/scene/MeshData.h"
#include "engine/scene/ShapeMeshes.h"

#include <gtest/gtest.h>

using namespace engine::scene;

TEST(MeshDataTest, TheLargeMarkGoesWithACopyAndStaysThroughNewBuffers)
{
    MeshData ground;
    EXPECT_FALSE(ground.large()) << "meshes are drawn whole unless marked";
    ground.setLarge(true);

    ground.assign(std::vector<Vertex>(4), std::vector<std::uint32_t>{0, 1, 2, 2, 1, 3});
    EXPECT_TRUE(ground.large()) << "new buffers";
    MeshData view;
    view.assign(ground);
    EXPECT_TRUE(view.large()) << "assigned a marked mesh";
    EXPECT_TRUE(MeshData(ground).large()) << "copied";
    ground.clear();
    EXPECT_TRUE(ground.large()) << "cleared";

    ground.assign(makePlaneMesh(4, 4));
    EXPECT_FALSE(ground.large()) << "assigned an unmarked mesh";
}
