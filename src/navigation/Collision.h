// The collision's box test, apart from the form's objects.
#pragma once

#include "engine/core/Point3D.h"

#include <glm/vec3.hpp>

namespace navigation {

// Whether a probe of size `tailleSonde`, centred at `local` in an object's own frame, overlaps the object's box
// of size `tailleObjet` centred on its origin: strictly within half the sum of the sizes on every axis, so a
// probe exactly on a face does not touch, nor does a point that is not a number.
bool chevauche(const glm::vec3& local, const engine::Point3D& tailleObjet, const engine::Point3D& tailleSonde);

} // namespace navigation
