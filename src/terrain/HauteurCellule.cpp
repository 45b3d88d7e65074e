// The barycentric interpolation inside one triangle of the ground's grid.
#include "terrain/HauteurCellule.h"

namespace terrain {

float interpolationBarycentrique(const engine::Point3D& a, const engine::Point3D& b, const engine::Point3D& c,
                                 const engine::PointF& p)
{
    const float det = (b.Z - c.Z) * (a.X - c.X) + (c.X - b.X) * (a.Z - c.Z);
    const float wA = ((b.Z - c.Z) * (p.X - c.X) + (c.X - b.X) * (p.Y - c.Z)) / det;
    const float wB = ((c.Z - a.Z) * (p.X - c.X) + (a.X - c.X) * (p.Y - c.Z)) / det;
    const float wC = 1 - wA - wB;
    return wA * a.Y + wB * b.Y + wC * c.Y;
}

} // namespace terrain
