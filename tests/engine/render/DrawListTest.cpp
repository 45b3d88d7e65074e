// What a frame draws, in which order and where: traversal, stretch, proxies, lights, culling and sorting.
#include "engine/render/detail/DrawList.h"
#include "engine/scene/ShapeMeshes.h"
#include "engine/ui/Viewport3D.h"
#include "support/NearVectors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>

using namespace engine;
using namespace engine::render;
using namespace engine::scene;

namespace {

// With w = 1 the matrix's translation counts; w is then dropped without a division, which suits
// model matrices but not projections.
glm::vec3 apply(const glm::mat4& m, glm::vec3 p)
{
    return glm::vec3(m * glm::vec4(p, 1.0f));
}

// A view whose camera stands at the origin looking along +Z, and a world root under it.
class DrawListTest : public testing::Test {
protected:
    DrawListTest()
    {
        // The camera is added before the world, so whatever hangs under it comes first in scene
        // order; the light test depends on this.
        camera = view.emplaceChild<Camera>("camera");
        view.camera = camera;
        world = view.emplaceChild<Dummy>("world");
    }

    // Reads the camera and the scene as they stand at the call, so a test finishes its set-up
    // first. The square aspect makes the view equally wide and high.
    void build() { list.build(view, cameraMatrices(camera->absoluteMatrix(), camera->angleOfView, 1.0f)); }

    template <class T>
    T* place(Object3D* parent, glm::vec3 position, std::string name = {})
    {
        auto* o = parent->emplaceChild<T>(std::move(name));
        o->setPosition(position);
        return o;
    }

    // Meshes are compared by address, which tells which object an item came from even when two
    // objects have equal geometry.
    std::vector<const MeshData*> opaqueMeshes() const
    {
        std::vector<const MeshData*> meshes;
        for (const DrawItem& item : list.opaque())
            meshes.push_back(item.mesh);
        return meshes;
    }

    ui::Viewport3D view;
    Camera* camera = nullptr;
    Dummy* world = nullptr;
    DrawList list;
};

} // namespace

TEST_F(DrawListTest, DrawsShownMeshesAndSkipsHiddenSubtreesAndNodesThatAreNot3D)
{
    auto* shown = place<Sphere>(world, {0, 0, 10});
    auto* hidden = place<Dummy>(world, {0, 0, 10});
    hidden->setVisible(false);
    // This sphere is not hidden itself and stands in view, so only its parent can keep it out.
    place<Sphere>(hidden, {0, 0, 0});
    // A material source holding a mesh (the form parents material sources among 3D objects): not a 3D object.
    auto* material = world->emplaceChild<ColorMaterialSource>("material");
    // Fails if the traversal steps over a node that is not 3D but still descends into its
    // children.
    material->emplaceChild<Sphere>("under a material");
    build();
    EXPECT_EQ(opaqueMeshes(), std::vector<const MeshData*>{&shown->data()});
    EXPECT_TRUE(list.translucent().empty());
}

TEST_F(DrawListTest, MeshIsStretchedFromItsBoundingBoxOntoItsSizeUnlessToldNot)
{
    auto* cylinder = place<Cylinder>(world, {1, 2, 30});
    cylinder->setSize(2, 4, 6);
    auto* raw = place<Mesh>(world, {0, 0, 30});
    raw->data().assign(makeCylinderMesh(12));
    raw->setScale(glm::vec3(2.0f));
    raw->stretchToSize = false;
    build();
    ASSERT_EQ(list.opaque().size(), 2u);
    const BoundingBox box = cylinder->data().boundingBox();
    const glm::mat4& stretched = list.opaque()[0].model;
    // Half of the size (2, 4, 6) is (1, 2, 3), so the box's corners must land at (0, 0, 27) and
    // (2, 4, 33).
    expectNear(apply(stretched, box.min), glm::vec3(1, 2, 30) - glm::vec3(1, 2, 3), 1e-4f);
    expectNear(apply(stretched, box.max), glm::vec3(1, 2, 30) + glm::vec3(1, 2, 3), 1e-4f);
    const glm::mat4& asItStands = list.opaque()[1].model;
    // Here box.max is just a sample point: without stretching, the matrix doubles it and moves it
    // to the mesh's place, whatever the mesh's size.
    expectNear(apply(asItStands, box.max), glm::vec3(0, 0, 30) + 2.0f * box.max, 1e-4f);
}

TEST_F(DrawListTest, ParentTransformsAndOpacitiesCompose)
{
    auto* ground = place<Dummy>(world, {0, 0, 20});
    ground->setRotationAngleX(90);
    ground->setOpacity(0.5f);
    auto* box = place<RoundedBox>(ground, {0, 0, 3}); // 3 up: world -Y
    box->setOpacity(0.8f);
    build();
    // A rounded box gives one item for each of its two parts, and an opacity of 0.5 * 0.8 = 0.4
    // sends both to the translucent list.
    ASSERT_EQ(list.translucent().size(), 2u);
    for (const DrawItem& item : list.translucent()) {
        EXPECT_FLOAT_EQ(item.opacity, 0.4f);
        expectNear(apply(item.model, {0, 0, 0}), {0, -3, 20}, 1e-4f);
    }
}

TEST_F(DrawListTest, ModelDrawsItsMeshesAsTheyStandInItsFrame)
{
    auto* model = place<Model3D>(world, {5, 0, 40});
    model->setRotationAngleX(90);
    auto* foliage = place<Mesh>(model, {0, 1, 0});
    foliage->data().assign(makeSphereMesh(8, 6));
    // Left on, the mesh would be fitted onto the node's size and the point checked below would
    // move with it.
    foliage->stretchToSize = false;
    build();
    ASSERT_EQ(list.opaque().size(), 1u);
    // Mesh point (0, 0.5, 0) is 0.5 + 1 along the model's Y, which the turn points at world +Z.
    expectNear(apply(list.opaque()[0].model, {0, 0.5f, 0}), {5, 0, 40 + 1.5f}, 1e-4f);
}

TEST_F(DrawListTest, ProxyDrawsItsSourceInItsOwnPlaceTurnAndSize)
{
    // The source stands elsewhere, turned and sized differently: none of that may show through the proxy.
    auto* building = place<RoundedBox>(world, {100, 0, 300}, "building");
    building->setRotationAngleX(270);
    building->setSize(5, 10, 3);
    auto* proxy = place<ProxyObject>(world, {0, 0, 50}, "copy");
    proxy->sourceObject = building;
    proxy->setRotationAngleY(90);
    proxy->setSize(4, 12, 2);
    build();
    std::vector<const DrawItem*> copies;
    // Copies are told from the source by where the matrix sends the mesh's origin: the source's
    // own parts land at (100, 0, 300).
    for (const DrawItem& item : list.opaque())
        if (glm::length(apply(item.model, {0, 0, 0}) - glm::vec3(0, 0, 50)) < 1e-3f)
            copies.push_back(&item);
    ASSERT_EQ(copies.size(), 2u) << "front and back faces, and the sides";
    const BoundingBox box = building->boundingBox();
    // Turned 90 about Y: the proxy's X (its Width, 4) runs along world -Z, its Z (Depth, 2) along world X.
    const glm::vec3 corner = apply(copies[0]->model, box.max);
    // The half sizes are (2, 6, 1). The turn takes 2 along X to z = 50 - 2 and 1 along Z to x = 1,
    // while y keeps 6.
    expectNear(corner, {1, 6, 48}, 1e-4f);
    // The proxy's items point at the source's own mesh data, in the order of its parts.
    EXPECT_EQ(copies[0]->mesh, &building->parts()[0].data);
    EXPECT_EQ(copies[1]->mesh, &building->parts()[1].data);
}

TEST_F(DrawListTest, ProxyOfAModelDrawsTheModelsMeshesUnstretched)
{
    auto* tree = place<Model3D>(world, {-20, 0, 300});
    auto* trunk = place<Mesh>(tree, {0, 2, 0});
    trunk->data().assign(makeCylinderMesh(6));
    trunk->stretchToSize = false;
    auto* proxy = place<ProxyObject>(world, {7, 0, 60});
    proxy->sourceObject = tree;
    proxy->setSize(50, 50, 50);
    build();
    ASSERT_EQ(list.opaque().size(), 2u);
    // Item 0 is the tree's own trunk, item 1 the proxy's. The trunk's offset of 2 in the model
    // plus 0.5 gives 2.5 at the proxy's place, and the proxy's size of 50 plays no part.
    expectNear(apply(list.opaque()[1].model, {0, 0.5f, 0}), {7, 2.5f, 60}, 1e-4f);
}

TEST_F(DrawListTest, ProxiesThatShowEachOtherAreCut)
{
    auto* a = place<ProxyObject>(world, {0, 0, 10});
    auto* b = place<ProxyObject>(world, {0, 0, 20});
    // A ring of two and a proxy of itself: following sources without a cut would never end. No
    // mesh stands anywhere in the rings, so nothing is left to draw.
    a->sourceObject = b;
    b->sourceObject = a;
    auto* self = place<ProxyObject>(world, {0, 0, 30});
    self->sourceObject = self;
    build();
    EXPECT_TRUE(list.opaque().empty());
}

TEST_F(DrawListTest, TranslucentObjectsComeFarthestFirstAfterOpaqueOnesInSceneOrder)
{
    auto* near = place<Sphere>(world, {0, 0, 10}, "near");
    near->setOpacity(0.5f);
    auto* far = place<Sphere>(world, {0, 0, 30}, "far");
    far->setOpacity(0.5f);
    auto* middle = place<Sphere>(world, {0, 0, 20}, "middle");
    middle->zWrite = false; // opaque colour, but no depth writes: drawn with the translucent ones
    // Placed before the nearer opaque sphere although it stands at 40 against 5, so sorting opaque
    // items by distance in either direction or not at all can be told apart only by nearest first;
    // scene order is what the test wants.
    auto* second = place<Sphere>(world, {0, 0, 40}, "second opaque");
    auto* first = place<Sphere>(world, {0, 0, 5}, "first opaque");
    // Both parts of one translucent box stay together, in their order.
    auto* box = place<RoundedBox>(world, {0, 0, 25}, "box");
    box->setOpacity(0.3f);
    build();
    EXPECT_EQ(opaqueMeshes(), (std::vector<const MeshData*>{&second->data(), &first->data()}));
    std::vector<const MeshData*> order;
    for (const DrawItem& item : list.translucent())
        order.push_back(item.mesh);
    // The depths are 30, 25, 20 and 10. The box's two parts share one place, so distance cannot
    // separate them and the order in which they were added has to survive the sort.
    EXPECT_EQ(order, (std::vector<const MeshData*>{&far->data(), &box->parts()[0].data, &box->parts()[1].data,
                                                   &middle->data(), &near->data()}));
}

TEST_F(DrawListTest, CollectsEnabledLightsOfShownSubtreesWithWorldPlaceAndDirection)
{
    auto* sunRig = place<Dummy>(world, {0, 0, 0});
    auto* sun = place<Light>(sunRig, {0, -425, 0}, "sun");
    sun->setRotationAngleX(270); // shines along +Y: down
    auto* off = place<Light>(world, {1, 1, 1}, "off");
    off->enabled = false;
    auto* hiddenRig = place<Dummy>(world, {0, 0, 0});
    hiddenRig->setVisible(false);
    place<Light>(hiddenRig, {0, 0, 0}, "hidden");
    // Hangs under the camera, so it becomes lights()[0] although it is created after the sun.
    auto* torch = place<Light>(camera, {0, 0, 0}, "torch");
    torch->lightType = LightType::Spot;
    torch->spotCutOff = 60;
    torch->spotExponent = 4;
    torch->color = 0xFFDAA520;
    build();
    ASSERT_EQ(list.lights().size(), 2u);
    const LightInfo& s = list.lights()[1];
    expectNear(s.position, {0, -425, 0}, 1e-4f);
    expectNear(s.direction, {0, 1, 0}, 1e-4f);
    // The sun's type was not set, so this also holds the default.
    EXPECT_EQ(s.type, LightType::Directional);
    const LightInfo& t = list.lights()[0];
    EXPECT_EQ(t.type, LightType::Spot);
    EXPECT_FLOAT_EQ(t.spotCutOff, 60);
    EXPECT_FLOAT_EQ(t.spotExponent, 4);
    // The top byte, 0xFF, is alpha and is left out; the others are red, green and blue scaled to
    // 0..1.
    expectNear(t.color, {0xDA / 255.0f, 0xA5 / 255.0f, 0x20 / 255.0f}, 1e-4f);
    expectNear(t.direction, {0, 0, 1}, 1e-4f);
}

TEST_F(DrawListTest, KeepsAtMostEightLights)
{
    for (int i = 0; i < 11; ++i)
        place<Light>(world, {float(i), 0, 0}, "light " + std::to_string(i));
    build();
    ASSERT_EQ(list.lights().size(), kMaxLights);
    // The lights stand at x = 0 to 10 in scene order. The last one kept is at 7, so the first
    // eight stay and later ones are dropped.
    EXPECT_FLOAT_EQ(list.lights().back().position.x, 7.0f);
}

TEST_F(DrawListTest, LeavesOutMeshesWhollyOutsideTheViewButKeepsThoseThatReachIn)
{
    auto* behind = place<Sphere>(world, {0, 0, -10}, "behind");
    auto* farLeft = place<Sphere>(world, {-200, 0, 10}, "far left");
    auto* straddling = place<Sphere>(world, {-8, 0, 10}, "straddling");
    // The sphere's radius is 5 and its centre lies about 3.6 outside the slanted plane, so a test
    // of the centre alone would wrongly drop it.
    straddling->setSize(10, 10, 10); // centre outside the left plane (x = -4.1 there), surface across it
    auto* aroundEye = place<Sphere>(world, {0, 0, 0}, "sky");
    // The eye is inside this sphere: its centre is nearer than the near plane, but its surface
    // surrounds the view.
    aroundEye->setSize(950, 950, 950);
    auto* beyondFar = place<Sphere>(world, {0, 0, 4000}, "beyond the far plane");
    build();
    const std::vector<const MeshData*> drawn = opaqueMeshes();
    // Exactly one, so a kept object that was drawn twice would fail as well.
    auto has = [&](const MeshObject* o) { return std::count(drawn.begin(), drawn.end(), &o->data()) == 1; };
    EXPECT_FALSE(has(behind));
    EXPECT_FALSE(has(farLeft));
    EXPECT_FALSE(has(beyondFar));
    EXPECT_TRUE(has(straddling));
    EXPECT_TRUE(has(aroundEye));
}

TEST_F(DrawListTest, RenderHandlerRunsAfterTheLastPartAndEvenWhenTheObjectIsOutOfView)
{
    auto* box = place<RoundedBox>(world, {0, 0, 10});
    auto* sea = place<Plane>(world, {0, 0, -50}); // behind the eye
    auto* pivot = place<Dummy>(world, {0, 0, 10});
    const Object3D::RenderHandler noop = [](Object3D&, Context3D&) {};
    box->onRender = sea->onRender = pivot->onRender = noop;
    build();
    ASSERT_EQ(list.opaque().size(), 4u);
    // Only the last part names the owner; naming it on both would run the handler twice for one
    // object.
    EXPECT_EQ(list.opaque()[0].handlerOwner, nullptr);
    EXPECT_EQ(list.opaque()[1].handlerOwner, box);
    // Without a handler this plane would be culled, as the sphere behind the eye is in the test
    // above.
    EXPECT_EQ(list.opaque()[2].handlerOwner, sea);
    EXPECT_EQ(list.opaque()[2].mesh, &sea->data());
    EXPECT_EQ(list.opaque()[3].handlerOwner, pivot);
    // An object without a mesh still gets an item for its handler, so code walking the list must
    // expect a null mesh.
    EXPECT_EQ(list.opaque()[3].mesh, nullptr);
}

TEST_F(DrawListTest, ImagePlaneShowsItsPictureAndNothingWhileItIsEmpty)
{
    auto* empty = place<Image3D>(world, {0, 0, 10});
    auto* map = place<Image3D>(world, {0, 0, 10});
    // The new bitmap has a size but no visible pixel: having pixels at all is what gets the plane
    // drawn.
    map->bitmap = image::Bitmap(4, 2);
    build();
    ASSERT_EQ(list.opaque().size(), 1u);
    // The item points at the node's own bitmap, so the node must outlive the use of the list.
    EXPECT_EQ(list.opaque()[0].picture, &map->bitmap);
    EXPECT_EQ(list.opaque()[0].mesh, &map->data());
    EXPECT_EQ(list.opaque()[0].material, nullptr);
    EXPECT_TRUE(empty->bitmap.isEmpty());
}
