// The tree template's geometry: two meshes of the modelled extents, flat-shaded, closed and facing outward.
#include "scene/ModeleArbre.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <set>

using namespace engine::scene;

namespace {

struct Arbre {
    Arbre() { scene::construireModeleArbre(modele, &feuillage, &tronc); }
    LightMaterialSource feuillage{"feuillage"};
    LightMaterialSource tronc{"tronc"};
    Model3D modele{"modeleArbre"};
};

// Volume enclosed by the triangles, counted positive when their normals (as MeshData computes them, from
// (C - A) x (B - A)) point outward.
double volume(const MeshData& data)
{
    double v = 0;
    const auto& s = data.vertices();
    const auto& i = data.indices();
    for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
        const glm::dvec3 a = s[i[t]].position, b = s[i[t + 1]].position, c = s[i[t + 2]].position;
        v += glm::dot(a, glm::cross(c, b)) / 6.0;
    }
    return v;
}

} // namespace

TEST(ModeleArbre, TwoMeshesDrawnAsTheyStandWithTheirMaterials)
{
    Arbre arbre;
    ASSERT_EQ(arbre.modele.childrenCount(), 2u);
    const auto* feuillage = dynamic_cast<const Mesh*>(arbre.modele.child(0));
    const auto* tronc = dynamic_cast<const Mesh*>(arbre.modele.child(1));
    ASSERT_TRUE(feuillage && tronc);
    for (const Mesh* m : {feuillage, tronc}) {
        EXPECT_FALSE(m->stretchToSize) << m->name();
        EXPECT_TRUE(m->locked) << m->name();
        EXPECT_FALSE(m->hitTest) << m->name();
        EXPECT_EQ(m->size(), m->data().boundingBox().extent()) << m->name();
    }
    // Each mesh stands at the centre of its vertices' box.
    EXPECT_EQ(feuillage->position(), glm::vec3(-0.00966f, 1.05443f, 0.01820f));
    EXPECT_EQ(tronc->position(), glm::vec3(-0.01889f, -1.30788f, 0.00409f));
    EXPECT_EQ(feuillage->materialSource(), &arbre.feuillage);
    EXPECT_EQ(tronc->materialSource(), &arbre.tronc);
}

// The vertices are held about the mesh's centre, and placed by its Position they span the boxes the tree was
// modelled with in the model's frame (given to four decimals), as when they stood there themselves.
TEST(ModeleArbre, MeshesSpanTheModelledBoxes)
{
    Arbre arbre;
    struct Cas {
        std::size_t enfant;
        glm::vec3 min, max, taille;
        std::size_t triangles;
    };
    const Cas cas[] = {
        {0, {-1.1625f, -1.1182f, -1.1199f}, {1.1431f, 3.2270f, 1.1562f}, {2.30560f, 4.34521f, 2.27610f}, 230},
        {1, {-0.4018f, -1.8956f, -0.3730f}, {0.3641f, -0.7202f, 0.3812f}, {0.76589f, 1.17545f, 0.75425f}, 50},
    };
    for (const Cas& c : cas) {
        const auto* maillage = static_cast<const Mesh*>(arbre.modele.child(c.enfant));
        const BoundingBox& propre = maillage->data().boundingBox();
        EXPECT_EQ(propre.min, -propre.max) << c.enfant << ": centred on the mesh's origin";
        glm::vec3 mini(1e9f), maxi(-1e9f);
        for (const Vertex& v : maillage->data().vertices()) {
            const glm::vec3 p(maillage->localMatrix() * glm::vec4(v.position, 1.0f));
            mini = glm::min(mini, p);
            maxi = glm::max(maxi, p);
        }
        for (int axe = 0; axe < 3; ++axe) {
            EXPECT_NEAR(mini[axe], c.min[axe], 6e-5f) << c.enfant << " axis " << axe;
            EXPECT_NEAR(maxi[axe], c.max[axe], 6e-5f) << c.enfant << " axis " << axe;
            EXPECT_FLOAT_EQ(propre.extent()[axe], c.taille[axe]) << c.enfant << " axis " << axe;
        }
        EXPECT_EQ(maillage->data().indices().size(), 3 * c.triangles);
    }
}

TEST(ModeleArbre, EveryTriangleIsFlatShadedWithAnOutwardNormal)
{
    Arbre arbre;
    for (std::size_t enfant = 0; enfant < 2; ++enfant) {
        const auto& data = static_cast<const Mesh*>(arbre.modele.child(enfant))->data();
        const auto& s = data.vertices();
        const auto& i = data.indices();
        std::set<std::uint32_t> utilises;
        for (std::size_t t = 0; t < i.size(); t += 3) {
            const Vertex &a = s.at(i[t]), &b = s.at(i[t + 1]), &c = s.at(i[t + 2]);
            // Corners of their own: no neighbour can bend the normal of a shared vertex.
            EXPECT_TRUE(utilises.insert(i[t]).second && utilises.insert(i[t + 1]).second &&
                        utilises.insert(i[t + 2]).second);
            const glm::vec3 face = glm::normalize(glm::cross(c.position - a.position, b.position - a.position));
            for (const Vertex* v : {&a, &b, &c}) {
                EXPECT_NEAR(glm::distance(v->normal, face), 0.0f, 1e-5f) << enfant << " triangle " << t / 3;
                EXPECT_EQ(v->texCoord, glm::vec2(0.0f));
            }
            // The sides face away from the trunk's axis.
            const glm::vec3 centre = (a.position + b.position + c.position) / 3.0f;
            if (std::abs(face.y) < 0.9f) {
                EXPECT_GT(face.x * centre.x + face.z * centre.z, 0.0f) << enfant << " triangle " << t / 3;
            }
        }
        EXPECT_GT(volume(data), 0.0) << enfant;
    }
}
