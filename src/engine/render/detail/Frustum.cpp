// Frustum planes from a view-projection matrix and the sphere and box tests.
#include "engine/render/detail/Frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine::render {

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
    for (const glm::vec4& p : planes_) {
        const glm::vec3 farthest(p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z);
        if (glm::dot(glm::vec3(p), farthest) + p.w < 0)
            return false;
    }
    return true;
}

bool Frustum::containsBox(glm::vec3 lo, glm::vec3 hi) const
{
    for (const glm::vec4& p : planes_) {
        const glm::vec3 nearest(p.x >= 0 ? lo.x : hi.x, p.y >= 0 ? lo.y : hi.y, p.z >= 0 ? lo.z : hi.z);
        if (glm::dot(glm::vec3(p), nearest) + p.w < 0)
            return false;
    }
    return true;
}

} // namespace engine::render
