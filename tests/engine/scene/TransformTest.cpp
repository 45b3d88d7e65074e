// Orientation, transform and mesh-stretch rules of 3D objects.
#include "engine/core/Errors.h"
#include "engine/scene/MirroredLayers.h"
#include "engine/scene/Objects.h"
#include "support/NearVectors.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine::scene;

TEST(Orientation, AnglesWrittenInOrderXThenZGiveTheProductOfTurns)
{
    Dummy lighthouse;
    lighthouse.setRotationAngleX(90);
    lighthouse.setRotationAngleZ(180);
    const glm::quat q = lighthouse.orientation();
    const float sign = q.y > 0 ? 1.0f : -1.0f; // a quaternion and its negation are the same turn
    EXPECT_NEAR(sign * q.x, 0.0f, 1e-6f);
    EXPECT_NEAR(sign * q.y, 0.7071068f, 1e-6f);
    EXPECT_NEAR(sign * q.z, -0.7071068f, 1e-6f);
    EXPECT_NEAR(sign * q.w, 0.0f, 1e-6f);
}

TEST(Orientation, PlusNinetyAboutXMapsPlusZToMinusY)
{
    Dummy d;
    d.setRotationAngleX(90);
    expectNear(glm::vec3(d.localMatrix() * glm::vec4(0, 0, 1, 0)), {0, -1, 0}, 1e-5f);
}

TEST(Orientation, WritingAnAngleTurnsByTheChangeAboutTheObjectsOwnAxis)
{
    Dummy stepwise, direct;
    stepwise.setRotationAngleX(90);
    stepwise.setRotationAngleY(30);
    stepwise.setRotationAngleY(75);
    direct.setRotationAngleX(90);
    direct.setRotationAngleY(75);
    const glm::vec4 v(0.3f, 0.5f, 0.7f, 0);
    expectNear(glm::vec3(stepwise.localMatrix() * v), glm::vec3(direct.localMatrix() * v), 1e-5f);
}

TEST(Orientation, AnglesAreKeptInZeroTo360)
{
    Dummy d;
    d.setRotationAngleZ(360);
    EXPECT_FLOAT_EQ(d.rotationAngle().z, 0.0f);
    d.setRotationAngleZ(-90);
    EXPECT_FLOAT_EQ(d.rotationAngle().z, 270.0f);
    d.setRotationAngleY(725);
    EXPECT_FLOAT_EQ(d.rotationAngle().y, 5.0f);
}

TEST(Transform, AbsolutePositionAndItsInverseGoThroughEveryAncestor)
{
    Dummy root;
    auto* ground = root.emplaceChild<Dummy>("ground");
    ground->setRotationAngleX(90);
    auto* mast = ground->emplaceChild<Dummy>("mast");
    mast->setPosition(glm::vec3{7, -145, 23.5f});
    mast->setScale({2, 2, 2});
    // In the turned ground's frame +Z is world up (-Y) and +Y is world +Z.
    expectNear(glm::vec3(mast->absolutePosition()), {7, -23.5f, -145}, 1e-4f);
    EXPECT_FLOAT_EQ(mast->absolutePosition().w, 1.0f);
    expectNear(mast->absoluteToLocal3D({7, -23.5f, -145}), {0, 0, 0}, 1e-4f);
    // One world unit up from the mast is half a unit along its own +Z (scale 2).
    expectNear(mast->absoluteToLocal3D({7, -24.5f, -145}), {0, 0, 0.5f}, 1e-4f);
}

TEST(Transform, SizeNeverScalesChildren)
{
    Dummy parent;
    parent.setSize(10, 20, 30);
    auto* child = parent.emplaceChild<Dummy>();
    child->setPosition(glm::vec3{1, 1, 1});
    expectNear(glm::vec3(child->absolutePosition()), {1, 1, 1}, 1e-5f);
}

TEST(MeshStretch, BoundingBoxIsMappedOntoTheSize)
{
    MeshData mesh;
    std::vector<Vertex> vertices(2);
    vertices[0].position = {-0.5f, -0.5f, 0.0f};
    vertices[1].position = {0.5f, 0.5f, 61.44f};
    mesh.assign(vertices, {});
    const Stretch s = stretchOnto(mesh.boundingBox(), {512, 512, 50});
    expectNear(s.apply({-0.5f, -0.5f, 0.0f}), {-256, -256, -25}, 1e-3f);
    expectNear(s.apply({0.5f, 0.5f, 61.44f}), {256, 256, 25}, 1e-3f);
}

TEST(MeshStretch, FlatAxisKeepsScaleOneAndTheBoxIsKeptUntilTheDataIsReplaced)
{
    Plane sea;
    sea.setSize(960, 960, 0.001f);
    sea.setSubdivisionsWidth(2);
    const Stretch flat = sea.stretch();
    EXPECT_FLOAT_EQ(flat.scale.z, 1.0f);
    sea.data().vertexAt(0).position.z = 0.7f; // a wave written in place
    EXPECT_FLOAT_EQ(sea.stretch().scale.z, 1.0f);
    sea.setSubdivisionsHeight(2); // replaced: measured again
    EXPECT_FLOAT_EQ(sea.stretch().scale.x, 960.0f);
}

// A plane showing part of its picture keeps every shown point where the whole plane has it, at the same texture
// coordinates, and the whole plane's stretch and centre; its two layers still mirror each other.
TEST(MeshStretch, PlaneShowingPartOfItselfKeepsTheWholePlanesStretchAndPoints)
{
    Plane cloud;
    cloud.setSize(300, 100, 0.001f);
    cloud.setSubdivisionsWidth(2);
    const Stretch whole = cloud.stretch();
    cloud.showOnly({0.25f, 0.5f}, {0.75f, 0.875f});
    const Stretch part = cloud.stretch();
    expectNear(part.scale, whole.scale, 1e-6f);
    expectNear(part.offset, whole.offset, 1e-6f);
    const BoundingBox frame = cloud.boundingBox();
    expectNear(frame.min, {-0.5f, -0.5f, 0.0f}, 1e-6f);
    expectNear(frame.max, {0.5f, 0.5f, 0.0f}, 1e-6f);
    const BoundingBox shown = cloud.data().boundingBox();
    expectNear(shown.min, {-0.25f, 0.0f, 0.0f}, 1e-6f);
    expectNear(shown.max, {0.25f, 0.375f, 0.0f}, 1e-6f);
    for (const Vertex& v : cloud.data().vertices())
        expectNear(v.position, {v.texCoord - 0.5f, 0.0f}, 1e-6f);
    EXPECT_EQ(cloud.data().vertices().size(), 2u * 3u * 2u);
    EXPECT_TRUE(hasMirroredLayers(cloud.data()));
    cloud.setSubdivisionsHeight(3); // rebuilt: still the part only
    expectNear(cloud.data().boundingBox().max, {0.25f, 0.375f, 0.0f}, 1e-6f);
}

TEST(MeshData, VertexAccessOutOfRangeRaises)
{
    MeshData mesh;
    EXPECT_THROW(mesh.vertexAt(0), engine::EArgumentOutOfRangeException);
}
