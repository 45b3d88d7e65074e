// The placed buildings and trees: the ground's child list after start-up, each proxy's settings against the
// placement list, how its yaw lays its extents, and one more object added by hand.
#include "app/Principale.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

using engine::scene::ProxyObject;

namespace {

// One row of the expected placement: position in mSol's own frame, where x and y lie in the ground
// and z runs up, then the extents, then the yaw in degrees.
struct Ligne {
    TTypeObjet type;
    float x, y, z, largeur, hauteur, profondeur, orientation;
};

constexpr TTypeObjet B = TTypeObjet::batiment;
constexpr TTypeObjet A = TTypeObjet::arbre;

// 26 buildings, then 6 trees. The order matters, because a row's place decides both the child
// index and the name checked below. The tests count rows from 1, so row n is liste[n - 1].
const Ligne liste[32] = {
    {B, 170, 110, -15, 4, 12, 2, 60},  {B, 210, 140, -17, 20, 6, 3, 90},  {B, 215, 130, -15, 4, 8, 2, 90},
    {B, 220, 120, -11, 5, 20, 3, 90},  {B, 219, 140, -17, 20, 6, 3, 90},  {B, 200, 110, -11, 5, 20, 3, 0},
    {B, 200, 120, -17, 4, 8, 2, 0},    {B, 190, 140, -17, 20, 6, 3, 45},  {B, 170, 150, -10, 5, 20, 3, 135},
    {B, 190, 130, -15, 4, 8, 2, 90},   {B, 170, 140, -8, 5, 20, 3, 90},   {B, 170, 175, -11, 5, 20, 3, 0},
    {B, 170, 160, -15, 4, 8, 2, 90},   {B, -165, 200, -15, 4, 20, 2, 90}, {B, -155, 205, -15, 4, 8, 2, 0},
    {B, -150, 190, -12, 20, 6, 3, 45}, {B, -165, -62, -14, 4, 9, 2, 90},  {B, -160, -62, -14, 4, 9, 2, 90},
    {B, -155, -62, -14, 4, 9, 2, 90},  {B, -150, -62, -13, 4, 9, 2, 90},  {B, -145, -62, -12, 4, 9, 2, 90},
    {B, -155, -45, -16, 20, 6, 3, 0},  {B, -160, -50, -15, 4, 20, 2, 90}, {B, -155, -55, -15, 4, 20, 2, 0},
    {B, -135, -45, -15, 4, 20, 2, 0},  {B, -145, -50, -15, 4, 20, 2, 0},  {A, -25, 18, 19.5f, 1, 1, 1, 0},
    {A, -25, 22, 19.9f, 1, 1, 1, 0},   {A, -24, 25, 19.3f, 1, 1, 1, 0},   {A, -15, 23, 17.5f, 1, 1, 1, 0},
    {A, -19, 28, 17.4f, 1, 1, 1, 0},   {A, -25, 33, 18.5f, 1, 1, 1, 0},
};

// Where one of the object's own axes points in mSol's frame.
glm::vec3 axe(const engine::scene::Object3D& o, int i)
{
    // With w at 0 the matrix turns the axis without adding the object's position, so the result is
    // a direction.
    glm::vec4 v(0.0f);
    v[i] = 1;
    return glm::vec3(o.localMatrix() * v);
}

// The sign is dropped because an extent covers the same ground whichever way its axis points: a
// width along -X passes for +X. Both vectors must have length 1, or a dot product of 1 would not
// mean parallel.
void attendreAxe(glm::vec3 reel, glm::vec3 attendu, const std::string& quoi)
{
    EXPECT_NEAR(std::abs(glm::dot(reel, attendu)), 1.0f, 1e-6f) << quoi;
}

// Each test gets a form of its own, so the objects one test appends don't disturb the child counts
// of another.
class Placement : public testing::Test {
protected:
    Placement() : form(TIDEWICK_SOURCE_DIR "/textures") {}
    const ProxyObject& objet(int ligne) const
    {
        // Children 0 to 11 come before the placed objects, so row 1 is child 12 and row 32 is
        // child 43. The cast to a reference throws if the child is of another type, which fails
        // the test.
        return dynamic_cast<const ProxyObject&>(*form.mSol->child(std::size_t(11 + ligne)));
    }
    TfPrincipale form;
};

} // namespace

TEST_F(Placement, GroundHoldsItsTwelveChildrenThenTheThirtyTwoObjectsInListOrder)
{
    // Asserted, not just expected, since the loop below reads children up to index 43.
    ASSERT_EQ(form.mSol->childrenCount(), 44u);
    EXPECT_EQ(form.mSol->child(0), form.modeleBatiment);
    EXPECT_EQ(form.mSol->child(11), form.cDrapeau);
    for (int ligne = 1; ligne <= 32; ++ligne) {
        const Ligne& l = liste[ligne - 1];
        const ProxyObject& o = objet(ligne);
        SCOPED_TRACE("row " + std::to_string(ligne));
        // The number is the child count once the object is in, one more than its index: row 1,
        // child 12, is Objet13.
        EXPECT_EQ(o.name(), "Objet" + std::to_string(ligne + 12));
        EXPECT_EQ(o.sourceObject, l.type == B ? static_cast<engine::scene::Object3D*>(form.modeleBatiment)
                                              : static_cast<engine::scene::Object3D*>(form.modeleArbre));
        EXPECT_EQ(o.position(), glm::vec3(l.x, l.y, l.z));
        EXPECT_EQ(o.size(), glm::vec3(l.largeur, l.hauteur, l.profondeur));
        EXPECT_EQ(o.rotationAngle(), glm::vec3(90, l.orientation, 0));
        EXPECT_TRUE(o.locked);
        EXPECT_FALSE(o.hitTest);
        EXPECT_TRUE(o.visible());
        EXPECT_EQ(o.scale(), glm::vec3(1));
        // Stood up by the turn about X: the Height runs up, along mSol's +Z, whatever the yaw.
        EXPECT_NEAR(axe(o, 1).z, 1.0f, 1e-6f);
    }
}

TEST_F(Placement, YawZeroKeepsWidthAlongXAndDepthAlongTheGroundsY)
{
    const ProxyObject& droit = objet(6); // orientation 0
    attendreAxe(axe(droit, 0), {1, 0, 0}, "width of row 6");
    attendreAxe(axe(droit, 2), {0, 1, 0}, "depth of row 6");
    const ProxyObject& tourne = objet(2); // orientation 90
    attendreAxe(axe(tourne, 0), {0, 1, 0}, "width of row 2");
    attendreAxe(axe(tourne, 2), {1, 0, 0}, "depth of row 2");
    // Only a slanted yaw shows the sense of the turn. At 0 and 90 degrees the opposite sense gives
    // the same lines, but here it would give (1, -1, 0), whose dot product with (1, 1, 0) is 0.
    const ProxyObject& biais = objet(8); // orientation 45
    attendreAxe(axe(biais, 0), glm::normalize(glm::vec3(1, 1, 0)), "width of row 8");
}

TEST_F(Placement, ConstructionAppendsANamedProxyOfTheRightModel)
{
    // The yaw of 30 must come back as the Y angle, next to the fixed 90 about X. With 44 children
    // present, this one takes index 44 and the name Objet45.
    form.ConstructionObjets({1, 2, 3}, {4, 5, 6}, TTypeObjet::arbre, 30);
    form.ConstructionObjets({7, 8, 9}, {1, 1, 1}, TTypeObjet::batiment, 0);
    ASSERT_EQ(form.mSol->childrenCount(), 46u);
    const auto& arbre = dynamic_cast<const ProxyObject&>(*form.mSol->child(44));
    EXPECT_EQ(arbre.name(), "Objet45");
    EXPECT_EQ(arbre.sourceObject, form.modeleArbre);
    EXPECT_EQ(arbre.position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(arbre.size(), glm::vec3(4, 5, 6));
    EXPECT_EQ(arbre.rotationAngle(), glm::vec3(90, 30, 0));
    const auto& batiment = dynamic_cast<const ProxyObject&>(*form.mSol->child(45));
    EXPECT_EQ(batiment.name(), "Objet46");
    EXPECT_EQ(batiment.sourceObject, form.modeleBatiment);
    // The models themselves stay where the form put them.
    EXPECT_EQ(form.modeleArbre->position(), glm::vec3(-20, 20, 18.5f));
    EXPECT_EQ(form.modeleBatiment->position(), glm::vec3(180, 100, -15));
}
