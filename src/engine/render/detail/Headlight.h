// A spot standing at the eye, as a torch carried by the walker: its light comes from where the eye looks from.
#pragma once

#include "engine/render/detail/DrawList.h"

#include <glm/vec3.hpp>

namespace engine::render {

// Whether `light` is a spot standing at `eye`, within the rounding of their coordinates. The lit program then takes
// the eye's direction for the light's at every pixel, which is the same light to far below a step of colour.
bool standsAtTheEye(const LightInfo& light, glm::vec3 eye);

} // namespace engine::render
