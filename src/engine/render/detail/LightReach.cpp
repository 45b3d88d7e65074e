// The side of a plane a light stands on, against the side the eye stands on.
#include "engine/render/detail/LightReach.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine::render {

namespace {

// The margin, as a cosine for a sun and as a share of the distances involved for a lamp: far beyond the rounding
// of the positions and normals the GL interpolates, and still a tenth of a degree at most.
constexpr float kMargin = 1e-3f;

bool behindSurface(const LightInfo& light, const WorldSurface& surface, glm::vec3 towardsEye)
{
    if (light.type == scene::LightType::Directional)
        return glm::dot(towardsEye, -light.direction) < -kMargin;
    const glm::vec3 toLight = light.position - surface.point;
    return glm::dot(towardsEye, toLight) < -kMargin * (glm::length(toLight) + surface.reach);
}

// A spot narrowed by an exponent, or cut off within a right angle of its axis, gives no light square to its axis
// or behind it: it lights nothing of a surface whose drawn part lies wholly behind the plane through the spot
// across its axis (a street lamp shining down, under a cloud). `unitNormal` is zero for a surface of unknown
// plane, which is then taken as the ball the drawn part lies in.
bool behindSpot(const LightInfo& light, const WorldSurface& surface, glm::vec3 unitNormal)
{
    if (light.type != scene::LightType::Spot || (light.spotExponent <= 0 && light.spotCutOff > 90))
        return false;
    const glm::vec3 alongPlane = light.direction - glm::dot(light.direction, unitNormal) * unitNormal;
    const glm::vec3 fromLight = surface.point - light.position;
    const float farthestAhead = glm::dot(fromLight, light.direction) + surface.reach * glm::length(alongPlane);
    return farthestAhead < -kMargin * (glm::length(fromLight) + surface.reach);
}

} // namespace

std::vector<std::size_t> lightsReaching(const std::vector<LightInfo>& lights, const WorldSurface& surface,
                                        glm::vec3 eye)
{
    std::vector<std::size_t> reaching;
    const float normalLength = glm::length(surface.normal);
    const glm::vec3 toEye = eye - surface.point;
    const float eyeSide = normalLength > 0 ? glm::dot(surface.normal, toEye) / normalLength : 0.0f;
    // Seen edge on, the GL may take some triangles for seen from either side.
    const bool sideKnown = std::abs(eyeSide) > kMargin * (glm::length(toEye) + surface.reach);
    // The normal the seen pixels are lit with.
    const glm::vec3 towardsEye = sideKnown ? surface.normal * ((eyeSide > 0 ? 1.0f : -1.0f) / normalLength)
                                           : glm::vec3(0.0f);
    const glm::vec3 unitNormal = normalLength > 0 ? surface.normal / normalLength : glm::vec3(0.0f);
    for (std::size_t i = 0; i < lights.size(); ++i)
        if (!(sideKnown && behindSurface(lights[i], surface, towardsEye)) &&
            !behindSpot(lights[i], surface, unitNormal))
            reaching.push_back(i);
    return reaching;
}

std::vector<std::size_t> withWholeKinds(const std::vector<std::size_t>& reaching,
                                        const std::vector<shaders::WrittenLight>& written)
{
    std::vector<std::size_t> widened;
    for (std::size_t i = 0; i < written.size(); ++i)
        if (std::any_of(reaching.begin(), reaching.end(), [&](std::size_t r) { return written[r] == written[i]; }))
            widened.push_back(i);
    return widened;
}

} // namespace engine::render
