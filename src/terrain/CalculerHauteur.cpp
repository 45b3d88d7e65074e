// The height of the surface under a point of the world: the ground's triangles, floored by the sea surface.
#include "app/Principale.h"
#include "terrain/HauteurCellule.h"

#include <cmath>

using engine::Point3D;
using engine::PointF;

float TfPrincipale::CalculerHauteur(const Point3D& p) const
{
    const float surfaceMer = -pMer->position().z;

    // A float plus an int is exact in double, so the floor sees the true sum; the comparisons run in double too,
    // so a point far out (or not a number) lands on the sea before any conversion to int.
    const double sommeX = double(p.X) + moitieCarte;
    const double sommeZ = double(p.Z) + moitieCarte;
    const double colonne = std::floor(sommeX);
    const double rangee = std::floor(sommeZ);
    if (!(colonne >= 0 && colonne <= 510 && rangee >= 0 && rangee <= 510))
        return surfaceMer;
    const int c = static_cast<int>(colonne);
    const int d = static_cast<int>(rangee);
    const float fx = static_cast<float>(sommeX - colonne);
    const float fz = static_cast<float>(sommeZ - rangee);

    const engine::scene::MeshData& sol = mSol->data();
    const std::size_t k = std::size_t(d) * 512 + std::size_t(c);
    const float s = terrain::interpolerCellule(fx, fz, [&sol, k](int dx, int dz) {
        return -sol.vertexAt(k + std::size_t(dz) * 512 + std::size_t(dx)).position.z;
    });

    const float r = static_cast<float>(double(s) * miseAEchelle + demiHauteurSol);
    return r > surfaceMer ? surfaceMer : r;
}

float TfPrincipale::InterpolationBarycentrique(const Point3D& a, const Point3D& b, const Point3D& c, const PointF& p)
{
    return terrain::interpolationBarycentrique(a, b, c, p);
}
