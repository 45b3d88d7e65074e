// The height inside one cell of the ground's grid, over the two triangles that the ground mesh draws there.
#pragma once

#include "engine/core/Point3D.h"

namespace terrain {

// The corners' Y interpolated at the point P (P.X along the corners' X, P.Y along their Z), in single precision.
float interpolationBarycentrique(const engine::Point3D& a, const engine::Point3D& b, const engine::Point3D& c,
                                 const engine::PointF& p);

// The Y at offsets (fx, fz) from 0 to 1 inside a cell, where y(dx, dz) gives the Y of the corner (dx, dz). The
// cell's diagonal runs from corner (1, 0) to corner (0, 1): the first triangle, corners (0, 0), (1, 0) and (0, 1),
// holds the points with 1 - fz >= fx worked in double (the diagonal included); the second, corners (1, 0), (1, 1)
// and (0, 1), the others. Only the three corners of that triangle are read.
template <class CornerY>
float interpolerCellule(float fx, float fz, CornerY&& y)
{
    const engine::PointF p{fx, fz};
    if (1.0 - double(fz) >= double(fx))
        return interpolationBarycentrique({0, y(0, 0), 0}, {1, y(1, 0), 0}, {0, y(0, 1), 1}, p);
    return interpolationBarycentrique({1, y(1, 0), 0}, {1, y(1, 1), 1}, {0, y(0, 1), 1}, p);
}

} // namespace terrain
