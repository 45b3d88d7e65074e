// The 3D scene as the form builds it: tree order, design values, orientations, materials, lights, cameras and
// the three animations that turn it.
#include "app/Principale.h"
#include "engine/scene/ShapeMeshes.h"
#include "support/NearVectors.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

using namespace engine::scene;

namespace {

// Names in child order, so comparing the result with a literal list checks count, order and
// spelling in one go. A node with no children gives an empty list, which matches the {} entries of
// the tree test.
std::vector<std::string> nomsEnfants(const Node& parent)
{
    std::vector<std::string> noms;
    for (std::size_t i = 0; i < parent.childrenCount(); ++i)
        noms.push_back(parent.child(i)->name());
    return noms;
}

// Depth-first search that tests a node before its children and goes through them in index order.
// With a repeated name the first one met wins: a parent before its descendants, an earlier subtree
// before a later one. Returns null when the name is nowhere at or under racine; the result points
// into the tree and is not the caller's to free.
const Node* chercher(const Node& racine, const std::string& nom)
{
    if (racine.name() == nom)
        return &racine;
    for (std::size_t i = 0; i < racine.childrenCount(); ++i)
        if (const Node* n = chercher(*racine.child(i), nom))
            return n;
    return nullptr;
}

// World position, after every parent's move, turn and scale; position() gives the place relative
// to the parent instead.
glm::vec3 monde(const Object3D& o)
{
    return glm::vec3(o.absolutePosition());
}

// Where one of the object's own axes points in the world.
glm::vec3 axeMonde(const Object3D& o, glm::vec3 axe)
{
    // A fourth component of 0 leaves the translation out, so just turn and scale act on the axis.
    // Normalising then removes the scale: an axis of cPhare, scaled by 3, would otherwise come out
    // 3 long and spoil the dot products. The axis passed in must not be zero.
    return glm::normalize(glm::vec3(o.absoluteMatrix() * glm::vec4(axe, 0.0f)));
}

// GoogleTest builds a new fixture, and so a new form, for each test. Tests may therefore turn the
// sun, show the sky or stop animations without putting anything back.
class Scene : public ::testing::Test {
protected:
    // The directory and "/textures" are joined as adjacent string literals at compile time, so the
    // macro must expand to a literal and not to a variable.
    Scene() : form(TIDEWICK_SOURCE_DIR "/textures") {}
    TfPrincipale form;
};

} // namespace

TEST_F(Scene, TreeFollowsTheFormDescription)
{
    // Each entry gives a parent and its complete list of children in order; {} demands that it has
    // none. mSol is left out because placed copies follow its own children, which an exact list
    // would reject; it is checked separately below.
    const std::vector<std::pair<std::string, std::vector<std::string>>> arbre = {
        {"fPrincipale", {"viewport"}},
        {"viewport", {"dmyMonde", "layIHM", "sCiel", "dmyNuages", "lblCollision"}},
        {"dmyMonde", {"mSol", "dmyJoueurOrientation", "dmySoleil", "Camera3", "dmyProchainePosition"}},
        {"modeleBatiment", {}},
        {"PLac", {}},
        {"cPhare", {"sPhare"}},
        {"cEolienne", {"dmyEolienne"}},
        {"dmyEolienne", {"axeEolienne", "aniEolienne"}},
        {"axeEolienne", {"Pale1", "Pale2", "Pale3"}},
        {"modeleArbre", {"feuillage", "tronc"}},
        {"pMer", {}},
        {"pMerFond", {}},
        {"cDrapeau", {"pDrapeau"}},
        {"dmyJoueurOrientation", {"dmyJoueur"}},
        {"dmyJoueur", {"Camera1"}},
        {"Camera1", {"lJoueur"}},
        {"dmySoleil", {"faniJourNuit", "sSoleil"}},
        {"sSoleil", {"lSoleil"}},
        {"Camera3", {}},
        {"dmyProchainePosition", {}},
        {"sCiel", {"faniCiel", "TextureNuage", "TextureNuage2", "TextureNuage3"}},
        {"dmyNuages", {"textureDrapeau"}},
    };
    for (const auto& [parent, enfants] : arbre) {
        const Node* n = chercher(form, parent);
        // An assertion that ends the test, because the next line dereferences the node.
        ASSERT_NE(n, nullptr) << parent;
        EXPECT_EQ(nomsEnfants(*n), enfants) << parent;
    }

    // The ground's own twelve children come first; only the placed copies follow them.
    const std::vector<std::string> sol = {"modeleBatiment", "PLac",     "cPhare",   "cEolienne",
                                          "modeleArbre",    "l1Ville1", "l2Ville1", "l1Ville2",
                                          "l1Ville3",       "pMer",     "pMerFond", "cDrapeau"};
    const std::vector<std::string> noms = nomsEnfants(*form.mSol);
    // Must come before the comparison below: begin() + 12 would run past the end of a shorter
    // list.
    ASSERT_GE(noms.size(), sol.size());
    EXPECT_EQ(std::vector<std::string>(noms.begin(), noms.begin() + 12), sol);
    // A child of another type makes the cast null and fails under its own name. The number of
    // copies is left open, so a ground with no copies at all would pass too.
    for (std::size_t i = 12; i < form.mSol->childrenCount(); ++i)
        EXPECT_NE(dynamic_cast<ProxyObject*>(form.mSol->child(i)), nullptr) << noms[i];
}

TEST_F(Scene, FieldsNameTheirComponents)
{
    // The pairs convert every field to a Node pointer, so fields of different types share one
    // table and compare directly with what chercher returns.
    const std::vector<std::pair<const Node*, std::string>> champs = {
        {form.viewport, "viewport"},
        {form.dmyMonde, "dmyMonde"},
        {form.mSol, "mSol"},
        {form.modeleBatiment, "modeleBatiment"},
        {form.PLac, "PLac"},
        {form.cPhare, "cPhare"},
        {form.sPhare, "sPhare"},
        {form.cEolienne, "cEolienne"},
        {form.dmyEolienne, "dmyEolienne"},
        {form.axeEolienne, "axeEolienne"},
        {form.Pale1, "Pale1"},
        {form.Pale2, "Pale2"},
        {form.Pale3, "Pale3"},
        {form.aniEolienne, "aniEolienne"},
        {form.modeleArbre, "modeleArbre"},
        {form.l1Ville1, "l1Ville1"},
        {form.l2Ville1, "l2Ville1"},
        {form.l1Ville2, "l1Ville2"},
        {form.l1Ville3, "l1Ville3"},
        {form.pMer, "pMer"},
        {form.pMerFond, "pMerFond"},
        {form.cDrapeau, "cDrapeau"},
        {form.pDrapeau, "pDrapeau"},
        {form.dmyJoueurOrientation, "dmyJoueurOrientation"},
        {form.dmyJoueur, "dmyJoueur"},
        {form.Camera1, "Camera1"},
        {form.lJoueur, "lJoueur"},
        {form.dmySoleil, "dmySoleil"},
        {form.faniJourNuit, "faniJourNuit"},
        {form.sSoleil, "sSoleil"},
        {form.lSoleil, "lSoleil"},
        {form.Camera3, "Camera3"},
        {form.dmyProchainePosition, "dmyProchainePosition"},
        {form.sCiel, "sCiel"},
        {form.faniCiel, "faniCiel"},
        {form.dmyNuages, "dmyNuages"},
        {form.TextureNuage, "TextureNuage"},
        {form.TextureNuage2, "TextureNuage2"},
        {form.TextureNuage3, "TextureNuage3"},
        {form.textureDrapeau, "textureDrapeau"},
    };
    for (const auto& [champ, nom] : champs) {
        ASSERT_NE(champ, nullptr) << nom;
        // Compares addresses, not just names: a field that points to a second node of the same
        // name, outside the tree or later in it, fails here.
        EXPECT_EQ(champ, chercher(form, nom)) << nom;
    }
}

TEST_F(Scene, ObjectsHaveTheirDesignValues)
{
    // Rows fill these members in order: position, angles in degrees, scale, size, opacity, then
    // visible, hitTest, locked, twoSide and zWrite. The five flags at the end are all bool, so two
    // swapped values in a row still compile.
    struct Attendu {
        const Object3D* objet;
        glm::vec3 position, angles, echelle, taille;
        float opacite;
        bool visible, hitTest, locked, twoSide, zWrite;
    };
    const glm::vec3 o(0.0f), un(1.0f);
    // Thickness of the flat objects. Sizes are compared exactly below, so this has to be the very
    // float the form uses, not a near one.
    const float mince = 0.001f;
    // Values are relative to the parent, not to the world: sPhare stands at -2 here, yet 6 from
    // its tower's centre in the world because cPhare scales by 3.
    const std::vector<Attendu> table = {
        {form.dmyMonde, o, o, un, un, 1, true, false, false, false, true},
        {form.mSol, o, {90, 0, 0}, un, {512, 512, 50}, 1, true, false, true, false, true},
        {form.modeleBatiment, {180, 100, -15}, {270, 0, 0}, un, {5, 10, 3}, 1, true, false, true, false, true},
        {form.PLac, {-40, 41, 5}, o, un, {35, 35, mince}, 0.6f, true, false, false, false, true},
        {form.cPhare, {150, -195, -14}, {90, 0, 180}, {3, 3, 3}, {1, 4, 1}, 1, true, false, true, false, true},
        {form.sPhare, {0, -2, 0}, o, un, un, 1, true, false, true, false, true},
        {form.cEolienne, {7, -145, 23.5f}, {90, 0, 180}, un, {1, 3, 1}, 1, true, false, true, false, true},
        {form.dmyEolienne, {0, -1, 0}, {0, 285, 0}, un, un, 1, true, false, false, false, true},
        {form.axeEolienne, {0, 0, -0.5f}, {90, 0, 0}, un, {0.5f, 0.5f, 0.5f}, 1, true, false, true, false, true},
        {form.Pale1, {0.7f, -0.1f, 0}, {90, 0, 0}, un, {2, 0.5f, mince}, 1, true, false, true, false, true},
        {form.Pale2, {-0.4f, -0.1f, -0.7f}, {90, 0, 240}, un, {2, 0.5f, mince}, 1, true, false, true, false, true},
        {form.Pale3, {-0.4f, -0.1f, 0.6f}, {90, 0, 120}, un, {2, 0.5f, mince}, 1, true, false, true, false, true},
        {form.modeleArbre, {-20, 20, 18.5f}, {90, 0, 0}, un, un, 1, true, false, true, false, true},
        {form.l1Ville1, {200, 130, 30}, {180, 0, 0}, un, un, 1, true, false, false, false, true},
        {form.l2Ville1, {170, 150, 30}, {180, 0, 0}, un, un, 1, true, false, false, false, true},
        {form.l1Ville2, {-157, 200, 30}, {180, 0, 0}, un, un, 1, true, false, false, false, true},
        {form.l1Ville3, {-150, -50, 30}, {180, 0, 0}, un, un, 1, true, false, false, false, true},
        {form.pMer, {0, 0, -22}, o, un, {960, 960, mince}, 0.7f, true, false, true, false, true},
        {form.pMerFond, {0, 0, -22.8f}, o, un, {960, 960, mince}, 1, true, false, true, false, true},
        {form.cDrapeau, {7, 28, 29}, {90, 0, 0}, un, {0.2f, 10, 0.2f}, 1, true, false, true, false, true},
        {form.pDrapeau, {1.5f, 3, 0}, o, un, {3, 3, mince}, 1, true, false, true, true, true},
        {form.dmyJoueurOrientation, o, o, un, un, 1, true, false, false, false, true},
        {form.dmyJoueur, o, o, un, un, 1, true, false, false, false, true},
        {form.Camera1, {0, 0, -1}, o, un, un, 1, true, false, false, false, true},
        {form.lJoueur, o, o, un, un, 0.7f, true, false, true, false, true},
        {form.dmySoleil, o, {0, 180, 0}, un, un, 1, true, false, true, false, true},
        {form.sSoleil, {0, -425, 0}, o, un, {20, 20, 20}, 0.8f, true, false, true, false, false},
        {form.lSoleil, o, {270, 0, 0}, un, un, 1, true, false, false, false, true},
        {form.Camera3, {0, -630, -5}, {270, 0, 0}, un, un, 1, true, false, false, false, true},
        {form.dmyProchainePosition, o, o, un, un, 1, true, false, false, false, true},
        // Hidden by FormCreate until the first tick.
        {form.sCiel, o, o, un, {950, 950, 950}, 1, false, false, true, true, true},
        {form.dmyNuages, o, o, un, un, 1, true, false, false, false, true},
    };
    for (const Attendu& a : table) {
        const std::string nom = a.objet->name();
        EXPECT_EQ(a.objet->position(), a.position) << nom;
        // The angles must read back as they were set: 270 has to stay 270 and not become -90,
        // though both are the same turn. The turn itself is checked through the quaternion below.
        EXPECT_EQ(a.objet->rotationAngle(), a.angles) << nom;
        EXPECT_EQ(a.objet->scale(), a.echelle) << nom;
        EXPECT_EQ(a.objet->size(), a.taille) << nom;
        EXPECT_EQ(a.objet->opacity(), a.opacite) << nom;
        EXPECT_EQ(a.objet->visible(), a.visible) << nom;
        EXPECT_EQ(a.objet->hitTest, a.hitTest) << nom;
        EXPECT_EQ(a.objet->locked, a.locked) << nom;
        EXPECT_EQ(a.objet->twoSide, a.twoSide) << nom;
        EXPECT_EQ(a.objet->zWrite, a.zWrite) << nom;
        // Each angle is a turn about the object's own axis after the earlier ones: X, then Y, then Z.
        const glm::vec3 r = glm::radians(a.angles);
        const glm::quat q = glm::angleAxis(r.x, glm::vec3(1, 0, 0)) * glm::angleAxis(r.y, glm::vec3(0, 1, 0)) *
                            glm::angleAxis(r.z, glm::vec3(0, 0, 1));
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
        // It is the cosine of half the angle between the two, so a tolerance of 1e-6 lets through
        // about 0.16 degrees.
        EXPECT_NEAR(std::abs(glm::dot(a.objet->orientation(), q)), 1.0f, 1e-6f) << nom;
    }
}

TEST_F(Scene, LighthouseOrientationMatchesTheStoredQuaternion)
{
    const glm::quat q = form.cPhare->orientation();
    // Picks one of the two equal signs before comparing components. The angles 90, 0, 180 multiply
    // out to x 0, y -0.7071, z 0.7071, w 0; y is negative, so signe is -1 and the values become
    // 0.7071 and -0.7071. This works because y is far from zero here.
    const float signe = q.y >= 0 ? 1.0f : -1.0f;
    EXPECT_NEAR(signe * q.x, 0.0f, 1e-6f);
    EXPECT_NEAR(signe * q.y, 0.7071068f, 1e-6f);
    EXPECT_NEAR(signe * q.z, -0.7071068f, 1e-6f);
    EXPECT_NEAR(signe * q.w, 0.0f, 1e-6f);
}

TEST_F(Scene, LandmarksStandUprightInTheWorld)
{
    // The sign is left out because it differs between the landmarks. The ground turns by 90 about
    // X: the building adds 270, a full turn that keeps its +Y down, while the flagpole adds 90, a
    // half turn that points it up. The child offsets below show which end is the top.
    const glm::vec3 vertical(0, 1, 0);
    // The casts are needed because a braced list must hold one type, and these fields have
    // different ones.
    for (const Object3D* o :
         {static_cast<const Object3D*>(form.modeleBatiment), static_cast<const Object3D*>(form.cPhare),
          static_cast<const Object3D*>(form.cEolienne), static_cast<const Object3D*>(form.cDrapeau)})
        EXPECT_NEAR(std::abs(glm::dot(axeMonde(*o, {0, 1, 0}), vertical)), 1.0f, 1e-5f) << o->name();

    // Up is -Y: the roof 6 above the tower's centre, the turbine head 1 above its mast's, the flag 3 above its
    // pole's centre and 1.5 to the side.
    expectNear(monde(*form.sPhare) - monde(*form.cPhare), {0, -6, 0}, 1e-4f, "sPhare");
    // A parent's scale stretches a child's offset but its size does not: the mast is 3 tall with
    // scale 1, so the local -1 stays 1 in the world, while the lighthouse's scale of 3 turns -2
    // into -6.
    expectNear(monde(*form.dmyEolienne) - monde(*form.cEolienne), {0, -1, 0}, 1e-4f, "dmyEolienne");
    expectNear(monde(*form.pDrapeau) - monde(*form.cDrapeau), {1.5f, -3, 0}, 1e-4f, "pDrapeau");
    // The flag hangs in a vertical plane.
    EXPECT_NEAR(axeMonde(*form.pDrapeau, {0, 0, 1}).y, 0.0f, 1e-5f);

    // The ground's height axis (+Z) is world up; the tree's +Y too, so its foliage sits over its trunk.
    expectNear(axeMonde(*form.mSol, {0, 0, 1}), {0, -1, 0}, 1e-6f, "mSol +Z");
    // Ground and tree each turn by 90 about X, 180 together, which sends +Y to -Y. The ground's 90
    // alone sends +Z there.
    expectNear(axeMonde(*form.modeleArbre, {0, 1, 0}), {0, -1, 0}, 1e-6f, "modeleArbre +Y");
}

TEST_F(Scene, CamerasAndLightsLookWhereTheyShould)
{
    // The overhead camera 630 above the island looking straight down; the town lights shine down.
    expectNear(monde(*form.Camera3), {0, -630, -5}, 1e-4f, "Camera3");
    // Cameras look and lights shine along their own +Z. A turn of 270 about X sends +Z to +Y,
    // which is down. The town lights reach the same 270 as the ground's 90 plus their own 180.
    expectNear(axeMonde(*form.Camera3, {0, 0, 1}), {0, 1, 0}, 1e-6f, "Camera3 sight");
    for (const Light* l : {form.l1Ville1, form.l2Ville1, form.l1Ville2, form.l1Ville3})
        expectNear(axeMonde(*l, {0, 0, 1}), {0, 1, 0}, 1e-6f, l->name());
    // The walker's eye one unit behind its pivot.
    expectNear(monde(*form.Camera1), {0, 0, -1}, 1e-6f, "Camera1");

    struct Lumiere {
        const Light* lumiere;
        bool enabled;
        LightType type;
        engine::AlphaColor couleur;
        float cutOff, exposant;
    };
    // At creation the sun is the one light switched on; the walker's lamp and the four town lights
    // start disabled.
    const std::vector<Lumiere> lumieres = {
        {form.l1Ville1, false, LightType::Spot, 0xFFDAA520, 180, 4},
        {form.l2Ville1, false, LightType::Spot, 0xFFDAA520, 180, 4},
        {form.l1Ville2, false, LightType::Spot, 0xFFDAA520, 180, 4},
        {form.l1Ville3, false, LightType::Spot, 0xFFDAA520, 180, 4},
        {form.lJoueur, false, LightType::Spot, 0xFFFFFFFF, 60, 4},
        {form.lSoleil, true, LightType::Directional, 0xFFFFFFFF, 180, 0},
    };
    for (const Lumiere& l : lumieres) {
        EXPECT_EQ(l.lumiere->enabled, l.enabled) << l.lumiere->name();
        EXPECT_EQ(l.lumiere->lightType, l.type) << l.lumiere->name();
        EXPECT_EQ(l.lumiere->color, l.couleur) << l.lumiere->name();
        EXPECT_EQ(l.lumiere->spotCutOff, l.cutOff) << l.lumiere->name();
        EXPECT_EQ(l.lumiere->spotExponent, l.exposant) << l.lumiere->name();
    }
    EXPECT_EQ(form.Camera1->angleOfView, 45);
    EXPECT_EQ(form.Camera3->angleOfView, 45);
}

TEST_F(Scene, SunTurnsInTheVerticalPlaneAndShinesOnTheOrigin)
{
    struct Cas {
        float angle;
        glm::vec3 soleil;
    };
    // Above at 0, the world's -X horizon at 90, below at 180, +X at 270.
    for (const Cas& c : {Cas{0, {0, -425, 0}}, Cas{90, {-425, 0, 0}}, Cas{180, {0, 425, 0}}, Cas{270, {425, 0, 0}}}) {
        // Sets Z alone, so the pivot keeps its yaw of 180. At 90 the Z turn takes the sun from (0,
        // -425, 0) to (425, 0, 0), and the yaw then carries it to (-425, 0, 0). The day and night
        // animation drives the same angle, but nothing in this test advances its clock.
        form.dmySoleil->setRotationAngleZ(c.angle);
        const std::string quoi = "angle " + std::to_string(c.angle);
        expectNear(monde(*form.sSoleil), c.soleil, 1e-3f, quoi);
        // The light is a child of the sun, turned 270 about X, so its +Z runs against the sun's
        // offset from the pivot. As the pivot is at the origin, the light points there at whatever
        // angle.
        expectNear(axeMonde(*form.lSoleil, {0, 0, 1}), -glm::normalize(c.soleil), 1e-5f, quoi + " light");
    }
}

TEST_F(Scene, ShapesMaterialsAndSubdivisions)
{
    // Compares the material sources by address, so objects listed with the same source must share
    // it: the mast, three blades and flagpole share textureEolienne, and both sea planes share
    // textureMer. Editing a shared source changes all its wearers.
    const std::vector<std::pair<const MeshObject*, const MaterialSource*>> habits = {
        {form.mSol, form.textureMesh},          {form.PLac, form.textureLac},
        {form.cPhare, form.TexturePhare},       {form.sPhare, form.mCouleurToitPhare},
        {form.cEolienne, form.textureEolienne}, {form.axeEolienne, form.couleurNoire},
        {form.Pale1, form.textureEolienne},     {form.Pale2, form.textureEolienne},
        {form.Pale3, form.textureEolienne},     {form.pMer, form.textureMer},
        {form.pMerFond, form.textureMer},       {form.cDrapeau, form.textureEolienne},
        {form.pDrapeau, form.textureDrapeau},   {form.sSoleil, form.CouleurSoleil},
        {form.sCiel, form.CouleurCielJour},
    };
    for (const auto& [objet, materiau] : habits)
        EXPECT_EQ(objet->materialSource(), materiau) << objet->name();
    // Stops the test before parts()[0] and parts()[1] could be read out of range.
    ASSERT_EQ(form.modeleBatiment->parts().size(), 2u);
    EXPECT_EQ(form.modeleBatiment->parts()[0].material, form.textureBatiment);
    EXPECT_EQ(form.modeleBatiment->parts()[1].material, form.textureCoteBatiment);

    // Compared with a mesh made on the spot, so the check follows the sphere builder's vertex
    // layout and pins just the subdivisions. Positions are not compared.
    EXPECT_EQ(form.sCiel->data().vertices().size(), makeSphereMesh(32, 32).vertices().size());
    EXPECT_EQ(form.sSoleil->data().vertices().size(), makeSphereMesh(16, 12).vertices().size());
    EXPECT_EQ(form.pDrapeau->subdivisionsWidth(), 6);
    EXPECT_EQ(form.pDrapeau->subdivisionsHeight(), 6);
    // Six subdivisions need seven vertices along a side, so 49 to a face and 98 for both faces.
    // The undivided planes below have 2 x 2 on two faces, which is 8.
    EXPECT_EQ(form.pDrapeau->data().vertices().size(), 2u * 7 * 7);
    for (const Plane* p : {form.PLac, form.pMerFond, form.Pale1})
        EXPECT_EQ(p->data().vertices().size(), 8u) << p->name();
}

TEST_F(Scene, MaterialSourcesHaveTheirColoursAndOwners)
{
    // A null parent means that the source hangs outside the node tree, which is why such sources
    // do not appear among the form's children in the tree test.
    struct Eclaire {
        const LightMaterialSource* m;
        engine::AlphaColor diffuse, ambient, specular;
        const Node* parent;
    };
    const std::vector<Eclaire> eclaires = {
        {form.textureMesh, 0xFFFFFFFF, 0xFF202020, 0xFF606060, nullptr},
        {form.textureMer, 0xFFFFFFFF, 0xFF202020, 0xFF606060, nullptr},
        {form.textureLac, 0xFFFFFFFF, 0xFF202020, 0xFF262626, nullptr},
        {form.textureBatiment, 0xFFFFFFFF, 0xFF202020, 0xFF606060, nullptr},
        {form.textureCoteBatiment, 0xFFFFFFFF, 0xFF202020, 0xFF606060, nullptr},
        {form.TexturePhare, 0xFFFFFFFF, 0xFFAEAEAE, 0xFF606060, nullptr},
        {form.textureEolienne, 0xFFF5F5F5, 0xFFEAE8E8, 0xFF606060, nullptr},
        {form.couleurNoire, 0xFF000000, 0xFF000000, 0xFF606060, nullptr},
        {form.modeleArbreMat12, 0xFF081B05, 0xFF000000, 0xFF438B3F, nullptr},
        {form.modeleArbreMat02, 0xFF8C402A, 0xFF000000, 0xFF040101, nullptr},
        {form.TextureNuage, 0xFFFFFFFF, 0xFF898585, 0xFF606060, form.sCiel},
        {form.TextureNuage2, 0xFFFFFFFF, 0xFF898585, 0xFF606060, form.sCiel},
        {form.TextureNuage3, 0xFFFFFFFF, 0xFF898585, 0xFF606060, form.sCiel},
    };
    for (const Eclaire& e : eclaires) {
        ASSERT_NE(e.m, nullptr);
        EXPECT_EQ(e.m->diffuse, e.diffuse) << e.m->name();
        EXPECT_EQ(e.m->ambient, e.ambient) << e.m->name();
        EXPECT_EQ(e.m->specular, e.specular) << e.m->name();
        EXPECT_EQ(e.m->emissive, 0x00000000u) << e.m->name();
        EXPECT_EQ(e.m->shininess, 30) << e.m->name();
        EXPECT_EQ(e.m->parent(), e.parent) << e.m->name();
    }
    const std::vector<std::pair<const ColorMaterialSource*, engine::AlphaColor>> couleurs = {
        {form.CouleurCielJour, 0xFF5BD2FF},
        {form.CouleurSoleil, 0xFFFEDC07},
        {form.mCouleurToitPhare, 0xFF0490F2},
        {form.couleurMaillage, 0xFF0000FF},
    };
    for (const auto& [m, couleur] : couleurs) {
        EXPECT_EQ(m->color, couleur) << m->name();
        EXPECT_EQ(m->parent(), nullptr) << m->name();
    }
    EXPECT_EQ(form.TextureCielNuit->parent(), nullptr);
    // Parent and wearer differ here: the flag pDrapeau uses this texture, but its parent is
    // dmyNuages.
    EXPECT_EQ(form.textureDrapeau->parent(), form.dmyNuages);
}

TEST_F(Scene, ViewLooksThroughTheOverheadCamera)
{
    EXPECT_EQ(form.viewport->parent(), &form);
    EXPECT_EQ(form.viewport->align, engine::ui::Align::Client);
    // The same value as CouleurCielJour, the colour of the sky sphere, which is still hidden at
    // this point.
    EXPECT_EQ(form.viewport->color, 0xFF5BD2FFu);
    EXPECT_EQ(form.viewport->camera, form.Camera3);
    EXPECT_EQ(form.viewport->multisample, 4);
}

TEST_F(Scene, TreeModelStandsWithItsFoliageOverItsTrunk)
{
    // The indices rely on the order the tree test checks: foliage first, trunk second. A child
    // that is not a Mesh gives null and is stopped by the assertion below.
    const auto* feuillage = dynamic_cast<const Mesh*>(form.modeleArbre->child(0));
    const auto* tronc = dynamic_cast<const Mesh*>(form.modeleArbre->child(1));
    ASSERT_TRUE(feuillage && tronc);
    // First of two steps from a mesh's own coordinates to the world. Keeping them apart lets the
    // height check below replace X and Z in the model's frame, between the two. The fourth
    // component is 1 so that translations count.
    const auto versModele = [](const Mesh& maillage, glm::vec3 p) {
        return glm::vec3(maillage.localMatrix() * glm::vec4(p, 1.0f));
    };
    const auto versMonde = [&](glm::vec3 p) {
        return glm::vec3(form.modeleArbre->absoluteMatrix() * glm::vec4(p, 1.0f));
    };
    const BoundingBox& bf = feuillage->data().boundingBox();
    const BoundingBox& bt = tronc->data().boundingBox();
    // Up is -Y: the foliage's middle is higher than the trunk's.
    EXPECT_LT(versMonde(versModele(*feuillage, (bf.min + bf.max) / 2.0f)).y,
              versMonde(versModele(*tronc, (bt.min + bt.max) / 2.0f)).y);
    // 5.12 from the foot of the trunk up to the top of the foliage, straight up the model's axis.
    const glm::vec3 cime = versMonde({0, versModele(*feuillage, bf.max).y, 0});
    // X and Z are set to 0 so that both points lie on the model's axis; the raw box corners would
    // add a sideways offset. World Y grows downwards, so foot minus top is positive.
    const glm::vec3 pied = versMonde({0, versModele(*tronc, bt.min).y, 0});
    expectNear(pied - cime, {0, 5.1226f, 0}, 1e-4f, "tree height");
}

TEST_F(Scene, AnimationsRunFromCreationExceptTheHiddenSky)
{
    EXPECT_TRUE(form.aniEolienne->running());
    EXPECT_TRUE(form.faniJourNuit->running());
    EXPECT_TRUE(form.faniPrincipale->running());
    // Started with the scene, then its sky was hidden: it stops at its next frame and leaves the sky still.
    form.faniPrincipale->stop();
    // faniPrincipale is stopped first so that it takes no part in this half second. The hidden
    // sky's animation must stop before it writes an angle: running backwards at 1.5 degrees a
    // second, it would have left 359.25 instead of 0.
    form.animationClock.processAll(0.5);
    EXPECT_FALSE(form.faniCiel->running());
    EXPECT_EQ(form.sCiel->rotationAngle().z, 0.0f);
    EXPECT_TRUE(form.aniEolienne->running());
    EXPECT_TRUE(form.faniJourNuit->running());

    struct Reglage {
        const engine::anim::FloatAnimation* animation;
        const Node* parent;
        double duree;
        bool inverse;
    };
    // A full turn in 6 seconds is 60 degrees a second for the turbine; in 240 seconds it is 1.5
    // for sun and sky. The inverse flag makes the sky run from 360 down to 0.
    for (const Reglage& r :
         {Reglage{form.aniEolienne, form.dmyEolienne, 6, false}, Reglage{form.faniJourNuit, form.dmySoleil, 240, false},
          Reglage{form.faniCiel, form.sCiel, 240, true}}) {
        EXPECT_EQ(r.animation->parent(), r.parent) << r.animation->name();
        EXPECT_EQ(r.animation->startValue, 0) << r.animation->name();
        EXPECT_EQ(r.animation->stopValue, 360) << r.animation->name();
        EXPECT_EQ(r.animation->duration, r.duree) << r.animation->name();
        EXPECT_TRUE(r.animation->loop) << r.animation->name();
        EXPECT_EQ(r.animation->inverse, r.inverse) << r.animation->name();
    }
    // An empty callback tests as false: these two turn their objects with no handler of the form's
    // attached.
    EXPECT_FALSE(form.aniEolienne->onProcess);
    EXPECT_FALSE(form.faniCiel->onProcess);
}

TEST_F(Scene, AnimatedAnglesAreLinearInTheTimeSinceTheStart)
{
    struct Cas {
        engine::anim::FloatAnimation* animation;
        Object3D* objet;
        double secondes;
        float angle;
    };
    // Needed for the two sky cases, since an animation under a hidden sky stops at its next frame.
    form.sCiel->setVisible(true);
    // The turbine's 7.5 seconds pass the end of its loop: 1.5 seconds into the second turn, at 60
    // degrees a second, gives 90. The sun covers 90 in 60 seconds; the sky, running backwards, is
    // then at 360 - 90 = 270.
    const std::vector<Cas> cas = {
        {form.aniEolienne, form.dmyEolienne, 3, 180}, {form.aniEolienne, form.dmyEolienne, 7.5, 90},
        {form.faniJourNuit, form.dmySoleil, 60, 90},  {form.faniJourNuit, form.dmySoleil, 180, 270},
        {form.faniCiel, form.sCiel, 60, 270},         {form.faniCiel, form.sCiel, 180, 90},
    };
    // A start far from zero shows that angles count from start() and not from the clock's own
    // time: 1003 seconds at 60 degrees each would leave the turbine at 60, not the 180 expected.
    double maintenant = 1000;
    form.animationClock.reset(maintenant);
    for (const Cas& c : cas) {
        // Stops the case's own animation as well, so that start() begins again at zero. Without
        // that, the second turbine case would carry on from the first, 10.5 seconds in all, and
        // read 270 instead of 90.
        for (auto* a : {form.faniPrincipale.get(), form.aniEolienne, form.faniJourNuit, form.faniCiel})
            a->stop();
        c.animation->start();
        maintenant += c.secondes;
        // advance takes the time itself, not the step, which is why maintenant keeps growing from
        // case to case.
        ASSERT_TRUE(form.animationClock.advance(maintenant));
        EXPECT_NEAR(c.objet->rotationAngle().z, c.angle, 1e-3f) << c.animation->name() << " after " << c.secondes;
    }
    // The turbine's head keeps its yaw and turns about its own Z after it.
    form.aniEolienne->start();
    // The loop left the turbine stopped, so it has just restarted at zero and three seconds bring
    // it to 180.
    form.animationClock.advance(maintenant + 3);
    // The order matters: with the yaw on the left, the 180 turns about the head's own, already
    // yawed Z. Swapped, the head would swing about its parent's Z. The X angle is 0 and drops out.
    const glm::quat attendu = glm::angleAxis(glm::radians(285.0f), glm::vec3(0, 1, 0)) *
                              glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1));
    EXPECT_NEAR(std::abs(glm::dot(form.dmyEolienne->orientation(), attendu)), 1.0f, 1e-5f);
}
