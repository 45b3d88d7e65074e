// The large-mesh mark: a property of the mesh in its place, kept while its content is replaced.
#include "engine/scene/MeshData.h"
#include "engine/scene/ShapeMeshes.h"

#include <gtest/gtest.h>

using namespace engine::scene;

TEST(MeshDataTest, TheLargeMarkStaysThroughNewContentAndIsNeverTakenFromAnother)
{
    MeshData ground;
    EXPECT_FALSE(ground.large()) << "meshes are drawn whole unless marked";
    ground.setLarge(true);

    ground.assign(makePlaneMesh(4, 4));
    EXPECT_TRUE(ground.large()) << "assigned an unmarked mesh's content";
    ground.assign(std::vector<Vertex>(ground.vertices()), std::vector<std::uint32_t>(ground.indices()));
    EXPECT_TRUE(ground.large()) << "assigned buffers";
    ground.clear();
    EXPECT_TRUE(ground.large()) << "cleared";

    MeshData sea;
    sea.assign(ground);
    EXPECT_FALSE(sea.large()) << "assigned a marked mesh's content";
    EXPECT_TRUE(MeshData(ground).large()) << "a copy is the same mesh";
}
