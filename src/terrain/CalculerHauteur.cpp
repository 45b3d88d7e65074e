// The height of the surface under a point of the world: the ground's triangles, floored by the sea surface.
#include "app/Principale.h"

#include <cmath>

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
    auto coin = [&sol](float x, std::size_t v, float z) { return Point3D{x, -sol.vertexAt(v).position.z, z}; };

    float s;
    if (1.0 - double(fz) >= double(fx))
        s = InterpolationBarycentrique(coin(0, k, 0), coin(1, k + 1, 0), coin(0, k + 512, 1), PointF{fx, fz});
    else
        s = InterpolationBarycentrique(coin(1, k + 1, 0), coin(1, k + 513, 1), coin(0, k + 512, 1), PointF{fx, fz});

    const float r = static_cast<float>(double(s) * miseAEchelle + demiHauteurSol);
    return r > surfaceMer ? surfaceMer : r;
}

float TfPrincipale::InterpolationBarycentrique(const Point3D& a, const Point3D& b, const Point3D& c, const PointF& p)
{
    const float det = (b.Z - c.Z) * (a.X - c.X) + (c.X - b.X) * (a.Z - c.Z);
    const float wA = ((b.Z - c.Z) * (p.X - c.X) + (c.X - b.X) * (p.Y - c.Z)) / det;
    const float wB = ((c.Z - a.Z) * (p.X - c.X) + (a.X - c.X) * (p.Y - c.Z)) / det;
    const float wC = 1 - wA - wB;
    return wA * a.Y + wB * b.Y + wC * c.Y;
}
