// A circular ripple: centre, amplitude / wavelength divisor / angular speed, and a carried origin.
#pragma once

#include "engine/core/Point3D.h"

struct TWaveRec {
    engine::Point3D P;
    engine::Point3D W;
    engine::Point3D origine;

    // Adds this wave's displacement at grid point (aX, aY) and time aT to aSum.
    float Wave(float aSum, float aX, float aY, float aT) const;
};
