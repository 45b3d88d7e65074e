// The six planes of a view volume, for skipping objects that cannot appear in the picture.
#pragma once

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine::render {

class Frustum {
public:
    Frustum() = default;
    // The planes of clip space pulled back through `viewProjection`, normals pointing inward.
    explicit Frustum(const glm::mat4& viewProjection);
    // False only when the sphere lies wholly outside one plane; spheres near a corner may pass though unseen.
    bool intersectsSphere(glm::vec3 centre, float radius) const;
    // False only when the axis-aligned box from `lo` to `hi` lies wholly outside one plane: its corner farthest
    // along the plane's normal is outside. Boxes near a corner may pass though unseen.
    bool intersectsBox(glm::vec3 lo, glm::vec3 hi) const;
    // True only when the box lies wholly inside every plane: its corner nearest each plane's outside is inside.
    bool containsBox(glm::vec3 lo, glm::vec3 hi) const;

private:
    std::array<glm::vec4, 6> planes_{};
};

} // namespace engine::render
