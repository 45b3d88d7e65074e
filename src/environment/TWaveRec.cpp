// The ripple of the waved surfaces: a sine of the distance from the wave's centre, travelling outward in time.
#include "environment/TWaveRec.h"

#include <cmath>

float TWaveRec::Wave(float aSum, float aX, float aY, float aT) const
{
    const float d = P.distance(engine::Point3D{aX, aY, 0});
    // A divisor that is zero, negative or NaN means no wave at all, not a division by it.
    if (!(W.Y > 0))
        return aSum;
    const double phase = double(d) / double(W.Y) - double(W.Z) * double(aT);
    return static_cast<float>(double(aSum) + double(W.X) * std::sin(phase));
}
