// Frustum planes from a view-projection matrix and the sphere and box tests.
#include "engine/render/detail/Frustum.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine::render {

namespace {

// The corner of the box from `lo` to `hi` farthest along the plane's normal.
glm::vec3 cornerAlong(const glm::vec4& plane, glm::vec3 lo, glm::vec3 hi)
{
    return {plane.x >= 0 ? hi.x : lo.x, plane.y >= 0 ? hi.y : lo.y, plane.z >= 0 ? hi.z : lo.z};
}

bool inside(const glm::vec4& plane, glm::vec3 point)
{
    return glm::dot(glm::vec3(plane), point) + plane.w >= 0;
}

} // namespace

Frustum::Frustum(const glm::mat4& viewProjection)
{
    // Row r of the matrix; a clip-space point is inside when -w <= x, y, z <= w, so each plane is w +/- row.
    const glm::mat4 t = glm::transpose(viewProjection);
    const glm::vec4 x = t[0], y = t[1], z = t[2], w = t[3];
    planes_ = {w + x, w - x, w + y, w - y, w + z, w - z};
    for (glm::vec4& p : planes_) {
        const float length = glm::length(glm::vec3(p));
        if (length > 0)
            p /= length;
    }
}

bool Frustum::intersectsSphere(glm::vec3 centre, float radius) const
{
    for (const glm::vec4& p : planes_)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius)
            return false;
    return true;
}

bool Frustum::intersectsBox(glm::vec3 lo, glm::vec3 hi) const
{
    return std::all_of(planes_.begin(), planes_.end(),
                       [&](const glm::vec4& p) { return inside(p, cornerAlong(p, lo, hi)); });
}

// The corner nearest a plane's outside is the one farthest along its normal with the box's ends swapped.
bool Frustum::containsBox(glm::vec3 lo, glm::vec3 hi) const
{
    return std::all_of(planes_.begin(), planes_.end(),
                       [&](const glm::vec4& p) { return inside(p, cornerAlong(p, hi, lo)); });
}

} // namespace engine::render
