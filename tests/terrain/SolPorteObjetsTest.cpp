// Nothing floats, nothing sinks: on the ground built from the committed heightmap, the drawn ground under the
// centre of every standing landmark's and placed object's base lies between one unit below the base and half
// the object's height above it.
#include "app/Principale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

using namespace engine::scene;

namespace {

// An object's box in mSol's frame, found from the corners of its drawn box in its own frame.
struct Pied {
    glm::vec3 centreBase; // X, Y of the box's centre; Z of its lowest point
    float hauteur;        // vertical extent
};

Pied piedDe(const glm::mat4& versSol, glm::vec3 min, glm::vec3 max)
{
    float bas = std::numeric_limits<float>::max(), haut = -bas;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 coin(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z);
        const float z = glm::vec3(versSol * glm::vec4(coin, 1)).z;
        bas = std::min(bas, z);
        haut = std::max(haut, z);
    }
    const glm::vec3 centre(versSol * glm::vec4((min + max) / 2.0f, 1));
    return {{centre.x, centre.y, bas}, haut - bas};
}

// A model's meshes are drawn as their data stand, in the model's frame.
void boiteModele(const Model3D& modele, glm::vec3& min, glm::vec3& max)
{
    min = glm::vec3(std::numeric_limits<float>::max());
    max = -min;
    for (std::size_t i = 0; i < modele.childrenCount(); ++i)
        if (auto* maillage = dynamic_cast<const MeshObject*>(modele.child(i)))
            for (const auto& part : maillage->parts())
                for (const Vertex& v : part.data.vertices()) {
                    const glm::vec3 p(maillage->localMatrix() * glm::vec4(v.position, 1));
                    min = glm::min(min, p);
                    max = glm::max(max, p);
                }
}

Pied piedObjet(const Object3D& o)
{
    const Object3D* forme = &o;
    if (auto* proxy = dynamic_cast<const ProxyObject*>(&o))
        forme = proxy->sourceObject;
    glm::vec3 min, max;
    if (auto* modele = dynamic_cast<const Model3D*>(forme))
        boiteModele(*modele, min, max);
    else
        min = -(max = o.size() / 2.0f); // shapes are stretched onto the (proxy's) size
    return piedDe(o.localMatrix(), min, max);
}

// The ground as drawn: the mesh's grid points stretched onto mSol's size, interpolated over the mesh's own
// triangles (first triangle c, c+1, e, second e, c+1, e+1).
float solDessine(const Mesh& sol, float x, float y)
{
    const Stretch etirement = sol.stretch();
    const auto& v = sol.data().vertices();
    auto z = [&](int rangee, int colonne) {
        return etirement.apply(v[std::size_t(rangee) * 512 + std::size_t(colonne)].position).z;
    };
    const double gx = (double(x) + 256) * 511 / 512, gy = (double(y) + 256) * 511 / 512;
    const int c = std::clamp(int(std::floor(gx)), 0, 510), d = std::clamp(int(std::floor(gy)), 0, 510);
    const double fx = gx - c, fy = gy - d;
    if (fx + fy <= 1)
        return float(z(d, c) + fx * (z(d, c + 1) - z(d, c)) + fy * (z(d + 1, c) - z(d, c)));
    return float(z(d + 1, c + 1) + (1 - fx) * (z(d + 1, c) - z(d + 1, c + 1)) +
                 (1 - fy) * (z(d, c + 1) - z(d + 1, c + 1)));
}

} // namespace

TEST(SolPorteObjets, EveryStandingObjectHasTheGroundUnderItsBase)
{
    TfPrincipale form(TIDEWICK_SOURCE_DIR "/textures");
    ASSERT_EQ(form.mSol->data().vertices().size(), 524288u);
    std::vector<const Object3D*> objets = {form.modeleBatiment, form.cPhare, form.cEolienne, form.cDrapeau,
                                           form.modeleArbre};
    for (std::size_t i = 12; i < form.mSol->childrenCount(); ++i)
        objets.push_back(dynamic_cast<const Object3D*>(form.mSol->child(i)));
    ASSERT_EQ(objets.size(), 37u);

    std::ostringstream defauts;
    for (const Object3D* o : objets) {
        const Pied pied = piedObjet(*o);
        const float sol = solDessine(*form.mSol, pied.centreBase.x, pied.centreBase.y);
        const float base = pied.centreBase.z;
        if (sol < base - 1)
            defauts << o->name() << " floats " << base - sol << " above the ground (base " << base << ", ground " << sol
                    << ")\n";
        if (sol > base + pied.hauteur / 2)
            defauts << o->name() << " sinks " << sol - base << " into the ground, more than half its height "
                    << pied.hauteur << " (base " << base << ", ground " << sol << ")\n";
    }
    EXPECT_EQ(defauts.str(), "");
}

// The base found for a tree is the foot of its trunk, 5.12 below the top of its foliage.
TEST(SolPorteObjets, TreeBaseIsTheFootOfItsTrunk)
{
    TfPrincipale form(TIDEWICK_SOURCE_DIR "/textures");
    const Pied pied = piedObjet(*form.modeleArbre);
    EXPECT_NEAR(pied.centreBase.z, 18.5f - 1.8956f, 1e-3f);
    EXPECT_NEAR(pied.hauteur, 5.1226f, 1e-3f);
    const Pied phare = piedObjet(*form.cPhare);
    EXPECT_NEAR(phare.centreBase.z, -14 - 6, 1e-4f) << "a 12-tall tower, 4 scaled by 3";
    EXPECT_NEAR(phare.hauteur, 12, 1e-4f);
}
