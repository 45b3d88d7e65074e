// Whether a frame's light stands at the eye, within the rounding of the transforms that put it there.
#include "engine/render/detail/Headlight.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace engine::render {

namespace {

// A few steps of a float's last bit, relative to the coordinates' size: a light placed at the eye through its own
// chain of transforms lands this close to it.
constexpr float kRounding = 1e-6f;

} // namespace

bool standsAtTheEye(const LightInfo& light, glm::vec3 eye)
{
    return light.type == scene::LightType::Spot &&
           glm::distance(light.position, eye) <= kRounding * std::max(1.0f, glm::length(eye));
}

} // namespace engine::render
