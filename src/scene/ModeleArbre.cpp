// The tree template's geometry: five stacked twelve-sided cones over a nine-sided trunk, each mesh fitted
// exactly onto the extent the tree was modelled with, about its own centre.
#include "scene/ModeleArbre.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <memory>
#include <numbers>
#include <vector>

namespace scene {

namespace {

using engine::scene::MeshData;
using engine::scene::Vertex;

using Triangle = std::array<glm::vec3, 3>;

// A ring of `cotes` points around the vertical axis, the radius nudged per corner so the facets look cut by
// hand rather than turned on a lathe.
std::vector<glm::vec3> anneau(int cotes, float y, float rayon, float decalage, float graine)
{
    std::vector<glm::vec3> points;
    for (int i = 0; i < cotes; ++i) {
        const float angle = decalage + 2.0f * std::numbers::pi_v<float> * float(i) / float(cotes);
        const float r = rayon * (1.0f + 0.07f * std::sin(3.7f * float(i) + graine));
        points.push_back({r * std::cos(angle), y, r * std::sin(angle)});
    }
    return points;
}

// Winds the triangle so that its face normal, as MeshData computes it ((C - A) x (B - A)), points away from
// `interieur`, a point inside the (nearly convex) piece it belongs to.
void ajouter(std::vector<Triangle>& triangles, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 interieur)
{
    const glm::vec3 normale = glm::cross(c - a, b - a);
    if (glm::dot(normale, (a + b + c) / 3.0f - interieur) < 0)
        std::swap(b, c);
    triangles.push_back({a, b, c});
}

// Side band between two rings of the same size, as two triangles per side.
void bande(std::vector<Triangle>& triangles, const std::vector<glm::vec3>& bas, const std::vector<glm::vec3>& haut,
           glm::vec3 interieur)
{
    const std::size_t n = bas.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        ajouter(triangles, bas[i], bas[j], haut[i], interieur);
        ajouter(triangles, haut[i], bas[j], haut[j], interieur);
    }
}

// A ring closed by a fan from its first corner.
void couvercle(std::vector<Triangle>& triangles, const std::vector<glm::vec3>& ring, glm::vec3 interieur)
{
    for (std::size_t i = 1; i + 1 < ring.size(); ++i)
        ajouter(triangles, ring[0], ring[i], ring[i + 1], interieur);
}

// Foliage: five cones, each from a base ring through a bulging middle ring to its tip, 46 triangles each.
std::vector<Triangle> feuillage()
{
    struct Etage {
        float base, milieu, pointe, rayonBase, rayonMilieu;
    };
    constexpr std::array<Etage, 5> etages{{
        {-1.12f, -0.55f, 0.55f, 1.15f, 0.80f},
        {-0.40f, 0.10f, 1.15f, 0.98f, 0.68f},
        {0.30f, 0.75f, 1.80f, 0.80f, 0.58f},
        {0.95f, 1.35f, 2.45f, 0.62f, 0.47f},
        {1.60f, 2.05f, 3.23f, 0.45f, 0.34f},
    }};
    constexpr int cotes = 12;
    std::vector<Triangle> triangles;
    for (std::size_t k = 0; k < etages.size(); ++k) {
        const Etage& e = etages[k];
        const float decalage = 0.26f * float(k);
        const auto base = anneau(cotes, e.base, e.rayonBase, decalage, 1.3f * float(k));
        const auto milieu = anneau(cotes, e.milieu, e.rayonMilieu, decalage + 0.1f, 2.1f * float(k) + 0.5f);
        const glm::vec3 pointe{0.03f * std::sin(float(k) * 1.9f), e.pointe, 0.03f * std::cos(float(k) * 2.3f)};
        const glm::vec3 interieur{0.0f, e.base + 0.25f * (e.pointe - e.base), 0.0f};
        couvercle(triangles, base, interieur);
        bande(triangles, base, milieu, interieur);
        for (std::size_t i = 0; i < milieu.size(); ++i)
            ajouter(triangles, milieu[i], milieu[(i + 1) % milieu.size()], pointe, interieur);
    }
    return triangles;
}

// Trunk: a nine-sided tapering column of two bands, closed at both ends: 50 triangles.
std::vector<Triangle> tronc()
{
    constexpr int cotes = 9;
    const auto pied = anneau(cotes, -1.90f, 0.40f, 0.0f, 0.7f);
    const auto taille = anneau(cotes, -1.30f, 0.31f, 0.15f, 1.9f);
    const auto sommet = anneau(cotes, -0.72f, 0.27f, 0.3f, 2.6f);
    const glm::vec3 interieur{0.0f, -1.30f, 0.0f};
    std::vector<Triangle> triangles;
    couvercle(triangles, pied, interieur);
    bande(triangles, pied, taille, interieur);
    bande(triangles, taille, sommet, interieur);
    couvercle(triangles, sommet, interieur);
    return triangles;
}

// Maps the triangles' bounding box exactly onto a box of extent `taille` centred on the origin (a positive
// scale per axis keeps the winding) and gives every triangle its own three vertices with its face normal.
MeshData ajuster(const std::vector<Triangle>& triangles, glm::vec3 taille)
{
    glm::vec3 mini = triangles.front()[0], maxi = mini;
    for (const Triangle& t : triangles)
        for (const glm::vec3& p : t) {
            mini = glm::min(mini, p);
            maxi = glm::max(maxi, p);
        }
    const glm::vec3 demi = taille / 2.0f;
    const glm::vec3 echelle = taille / (maxi - mini);
    std::vector<Vertex> sommets;
    std::vector<std::uint32_t> indices;
    for (const Triangle& t : triangles)
        for (const glm::vec3& p : t) {
            Vertex v;
            // The box's own corners are written as given, so the extremes come out exact.
            for (int axe = 0; axe < 3; ++axe)
                v.position[axe] = p[axe] == mini[axe]   ? -demi[axe]
                                  : p[axe] == maxi[axe] ? demi[axe]
                                                        : -demi[axe] + (p[axe] - mini[axe]) * echelle[axe];
            indices.push_back(static_cast<std::uint32_t>(sommets.size()));
            sommets.push_back(v);
        }
    MeshData data;
    data.assign(std::move(sommets), std::move(indices));
    data.calcTangentBinormals();
    return data;
}

void ajouterMaillage(engine::scene::Model3D& modele, const char* nom, const PieceArbre& piece,
                     const std::vector<Triangle>& triangles, const engine::scene::MaterialSource* materiau)
{
    auto* maillage = modele.addChild(std::make_unique<engine::scene::Mesh>(nom));
    maillage->stretchToSize = false;
    maillage->locked = true;
    maillage->hitTest = false;
    maillage->setPosition(piece.position);
    const MeshData data = ajuster(triangles, piece.taille);
    const glm::vec3 etendue = data.boundingBox().extent();
    maillage->setSize(etendue.x, etendue.y, etendue.z);
    maillage->data().assign(data);
    maillage->setMaterialSource(materiau);
}

} // namespace

void construireModeleArbre(engine::scene::Model3D& modele, const engine::scene::MaterialSource* materiauFeuillage,
                           const engine::scene::MaterialSource* materiauTronc)
{
    ajouterMaillage(modele, "feuillage", pieceFeuillage, feuillage(), materiauFeuillage);
    ajouterMaillage(modele, "tronc", pieceTronc, tronc(), materiauTronc);
}

} // namespace scene
