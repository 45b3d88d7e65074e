// The collision test: which children of the ground block the probe, the strict box in each object's own axes
// and units, the first hit in child order named in the label, the label emptied on every test, and the box test
// alone.
#include "navigation/Collision.h"
#include "app/Principale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string>

using engine::Point3D;

using namespace engine::scene;

namespace {

class Collision : public testing::Test {
protected:
    Collision() : form(TIDEWICK_SOURCE_DIR "/textures") {}

    // Puts the probe at a point given in the frame of `repere` (mSol unless told).
    void sonder(glm::vec3 p, const Object3D* repere = nullptr)
    {
        const Object3D& r = repere ? *repere : *form.mSol;
        form.dmyProchainePosition->setPosition(glm::vec3(r.absoluteMatrix() * glm::vec4(p, 1)));
    }

    // The test's answer and label, the label first set to something else so that its emptying shows.
    std::string collision()
    {
        form.lblCollision->text = "(previous)";
        const bool touche = form.DetecterCollision();
        EXPECT_EQ(touche, !form.lblCollision->text.empty()) << form.lblCollision->text;
        return form.lblCollision->text;
    }

    TfPrincipale form;
};

} // namespace

// A 4 x 6 x 8 box at mSol's origin: with the 1 x 1 x 1 probe its test box reaches 2.5, 3.5 and 4.5.
TEST_F(Collision, FaceOnTheHalfExtentIsNoHitJustInsideIsOne)
{
    auto* caisse = form.mSol->emplaceChild<RoundedBox>("Caisse");
    caisse->setSize(4, 6, 8);
    sonder({2.5f, 0, 0});
    ASSERT_EQ(caisse->absoluteToLocal3D(glm::vec3(form.dmyProchainePosition->absolutePosition())).x, 2.5f)
        << "the probe must sit exactly on the face";
    EXPECT_EQ(collision(), "");
    sonder({std::nextafter(2.5f, 0.0f), 0, 0});
    EXPECT_EQ(collision(), "Collision avec Caisse");

    const struct {
        glm::vec3 point;
        bool touche;
    } cas[] = {{{0, 0, 0}, true},     {{-2.4f, 3.4f, 4.4f}, true}, {{0, 3.6f, 0}, false},  {{0, -3.6f, 0}, false},
               {{0, 0, 4.6f}, false}, {{0, 0, -4.4f}, true},       {{-2.6f, 0, 0}, false}, {{NAN, 0, 0}, false}};
    for (const auto& c : cas) {
        sonder(c.point);
        EXPECT_EQ(collision(), c.touche ? "Collision avec Caisse" : "")
            << c.point.x << ", " << c.point.y << ", " << c.point.z;
    }

    // The probe's size counts as the walker's body: a 3-wide probe reaches 3.5 along X.
    form.dmyProchainePosition->setSize(3, 3, 3);
    sonder({3, 0, 0});
    EXPECT_EQ(collision(), "Collision avec Caisse");
}

// A placed building blocks along its own turned axes: at yaw 90 its 20-unit width runs along mSol's Y.
TEST_F(Collision, TurnedObjectBlocksAlongItsOwnAxes)
{
    const struct {
        float orientation;
        glm::vec3 point;
        bool touche;
    } cas[] = {
        {90, {0, 8, 0}, true},    {90, {8, 0, 0}, false}, {90, {1.9f, 0, 0}, true}, {90, {2.1f, 0, 0}, false},
        {0, {8, 0, 0}, true},     {0, {0, 8, 0}, false},  {0, {0, 1.9f, 0}, true},  {0, {0, 0, 3.4f}, true},
        {0, {0, 0, 3.6f}, false}, {45, {5, 5, 0}, true},  {45, {5, -5, 0}, false},
    };
    // Each case has its own building, high above the ground where nothing else stands.
    for (std::size_t i = 0; i < std::size(cas); ++i) {
        const auto& c = cas[i];
        const glm::vec3 place(0, 0, 100 + 30 * float(i));
        form.ConstructionObjets({place.x, place.y, place.z}, {20, 6, 3}, TTypeObjet::batiment, c.orientation);
        sonder(place + c.point);
        EXPECT_EQ(collision(), c.touche ? "Collision avec Objet" + std::to_string(45 + i) : "")
            << "yaw " << c.orientation << " at " << c.point.x << ", " << c.point.y << ", " << c.point.z;
    }
}

// Every solid kind among the ground's children: building and tree models, cylinders (in their own scaled
// units), placed copies.
TEST_F(Collision, EachSolidChildIsNamedWhenTheProbeIsInside)
{
    const struct {
        const Object3D* objet;
        glm::vec3 point; // in the object's own frame
        std::string nom;
    } cas[] = {
        {form.modeleBatiment, {0, 0, 0}, "modeleBatiment"},
        {form.modeleArbre, {0, 0.9f, 0}, "modeleArbre"},
        {form.cPhare, {0, 2.4f, 0}, "cPhare"},
        {form.cEolienne, {0, 0, 0}, "cEolienne"},
        {form.cDrapeau, {0, 5.4f, 0}, "cDrapeau"},
        {dynamic_cast<const Object3D*>(form.mSol->child(12)), {0, 0, 0}, "Objet13"},
        {dynamic_cast<const Object3D*>(form.mSol->child(43)), {0, 0, 0}, "Objet44"},
    };
    for (const auto& c : cas) {
        sonder(c.point, c.objet);
        EXPECT_EQ(collision(), "Collision avec " + c.nom);
    }
    // 2.6 tower units up lies 7.8 above the lighthouse's centre: outside its box, though inside its lamp.
    sonder({0, 2.6f, 0}, form.cPhare);
    EXPECT_EQ(collision(), "");
}

// The lake, the sea planes and the town lights are walked through, as is any other kind of child and anything
// deeper than the ground's own children.
TEST_F(Collision, PlanesLightsAndOtherKindsNeverBlock)
{
    form.mSol->emplaceChild<Sphere>("Boule")->setPosition(glm::vec3{0, 0, 100});
    form.mSol->emplaceChild<Cone>("Cone")->setPosition(glm::vec3{0, 0, 100});
    form.mSol->emplaceChild<Mesh>("Maillage")->setPosition(glm::vec3{0, 0, 100});
    form.mSol->emplaceChild<Dummy>("Pivot")->setPosition(glm::vec3{0, 0, 100});
    form.PLac->emplaceChild<RoundedBox>("CaisseSousLeLac");
    for (const Object3D* o : std::initializer_list<const Object3D*>{form.PLac, form.pMer, form.pMerFond, form.l1Ville1,
                                                                    form.l2Ville1, form.l1Ville2, form.l1Ville3}) {
        sonder({0, 0, 0}, o);
        EXPECT_EQ(collision(), "") << o->name();
    }
    sonder({0, 0, 100});
    EXPECT_EQ(collision(), "");
}

TEST_F(Collision, FirstHitInChildOrderIsNamed)
{
    form.mSol->emplaceChild<RoundedBox>("Premier")->setPosition(glm::vec3{0, 0, 50});
    form.mSol->emplaceChild<RoundedBox>("Second")->setPosition(glm::vec3{0.5f, 0, 50});
    sonder({0.4f, 0, 50});
    EXPECT_EQ(collision(), "Collision avec Premier");
    sonder({1.2f, 0, 50});
    EXPECT_EQ(collision(), "Collision avec Second");

    // A copy placed over a design child: the design child comes first.
    form.ConstructionObjets({-20, 20, 18.5f}, {1, 1, 1}, TTypeObjet::arbre, 0);
    sonder({-20, 20, 18.5f});
    EXPECT_EQ(collision(), "Collision avec modeleArbre");
}

TEST_F(Collision, GroundWithoutChildrenBlocksNothing)
{
    Mesh solNu("mSol");
    Mesh* sol = form.mSol;
    form.mSol = &solNu;
    EXPECT_EQ(collision(), "");
    form.mSol = sol;
}

TEST(TailleObjet, IsTheObjectsWidthHeightAndDepth)
{
    Cylinder c;
    c.setSize(0.2f, 10, 0.3f);
    c.setScale(glm::vec3(3));
    EXPECT_EQ(TfPrincipale::TailleObjet(&c), (Point3D{0.2f, 10, 0.3f}));
    EXPECT_EQ(TfPrincipale::TailleObjet(nullptr), (Point3D{0, 0, 0}));
}

TEST(BoxTest, TheProbeTouchesStrictlyInsideHalfTheSumOfTheSizesOnEveryAxis)
{
    const float nan = std::nanf("");
    struct Cas {
        const char* quoi;
        glm::vec3 local;
        Point3D objet, sonde;
        bool touche;
    };
    const Cas cas[] = {
        {"the centre", {0, 0, 0}, {2, 4, 6}, {0, 0, 0}, true},
        {"just inside the X face", {0.99f, 0, 0}, {2, 4, 6}, {0, 0, 0}, true},
        {"on the X face", {1, 0, 0}, {2, 4, 6}, {0, 0, 0}, false},
        {"on the far side's Y face", {0, -2, 0}, {2, 4, 6}, {0, 0, 0}, false},
        {"past the Z face", {0, 0, 3.5f}, {2, 4, 6}, {0, 0, 0}, false},
        {"near a corner on the far side", {-0.99f, -1.99f, -2.99f}, {2, 4, 6}, {0, 0, 0}, true},
        {"the probe's size widens the box", {1.4f, 0, 0}, {2, 4, 6}, {1, 1, 1}, true},
        {"on the widened face", {1.5f, 0, 0}, {2, 4, 6}, {1, 1, 1}, false},
        {"inside on two axes, out on the third", {0.5f, 0.5f, 3.5f}, {2, 4, 6}, {1, 1, 1}, false},
        {"a box with no size", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, false},
        {"a point that is not a number", {nan, 0, 0}, {2, 4, 6}, {0, 0, 0}, false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(navigation::chevauche(c.local, c.objet, c.sonde), c.touche) << c.quoi;
}
