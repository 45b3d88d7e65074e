// The frustum's sphere and box tests against the six planes of a perspective view.
#include "engine/render/detail/Frustum.h"
#include "engine/render/detail/CameraMatrices.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine::render;

TEST(Frustum, SphereIsOutsideOnlyWhenWhollyBeyondOnePlane)
{
    // Eye at the origin looking along +Z, 90 degrees both ways: the side planes are x = +-z and y = +-z, the near
    // and far planes z = 1 and z = 3000.
    const Frustum f(cameraMatrices(glm::mat4(1.0f), 90.0f, 1.0f, {1.0f, 3000.0f}).viewProjection);
    struct Case {
        glm::vec3 centre;
        float radius;
        bool expected;
    };
    const Case cases[] = {
        {{0, 0, 10}, 0.1f, true},      // straight ahead
        {{0, 0, -10}, 1.0f, false},    // behind
        {{0, 0, -10}, 12.0f, true},    // behind, but reaching past the near plane
        {{30, 0, 10}, 1.0f, false},    // right of the right plane
        {{30, 0, 10}, 15.0f, true},    // centre outside, surface across the right plane
        {{0, -30, 10}, 1.0f, false},   // above the top plane
        {{0, 30, 10}, 1.0f, false},    // below the bottom plane
        {{0, 0, 0.5f}, 0.2f, false},   // between the eye and the near plane
        {{0, 0, 3500}, 100.0f, false}, // beyond the far plane
        {{0, 0, 3050}, 100.0f, true},  // across the far plane
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.intersectsSphere(c.centre, c.radius), c.expected)
            << c.centre.x << ", " << c.centre.y << ", " << c.centre.z << " r " << c.radius;
}

// Outside only when wholly beyond one plane; inside only when wholly within every plane.
TEST(Frustum, BoxesAgainstThePlanes)
{
    // The same view as above.
    const Frustum f(cameraMatrices(glm::mat4(1.0f), 90.0f, 1.0f, {1.0f, 3000.0f}).viewProjection);
    struct Case {
        glm::vec3 lo, hi;
        bool intersects, inside;
    };
    const Case cases[] = {
        {{-1, -1, 9}, {1, 1, 11}, true, true},        // straight ahead
        {{-9.5f, -1, 10}, {9.5f, 1, 11}, true, true}, // its nearest corners just inside the side planes
        {{-1, -1, 9}, {10.5f, 1, 11}, true, false},   // a corner past the right plane (x 10.5 > z 9)
        {{-1, -1, -12}, {1, 1, -8}, false, false},    // behind
        {{-1, -1, -12}, {1, 1, 2}, true, false},      // behind, but reaching past the near plane
        {{29, -1, 9}, {31, 1, 11}, false, false},     // right of the right plane
        {{9, -1, 9}, {31, 1, 11}, true, false},       // across the right plane
        {{-1, -31, 9}, {1, -29, 11}, false, false},   // above the top plane
        {{-1, 29, 9}, {1, 31, 11}, false, false},     // below the bottom plane
        {{-1, -1, 0.2f}, {1, 1, 0.8f}, false, false}, // between the eye and the near plane
        {{-1, -1, 0.5f}, {1, 1, 2}, true, false},     // across the near plane
        {{-1, -1, 3100}, {1, 1, 3200}, false, false}, // beyond the far plane
        {{-1, -1, 2900}, {1, 1, 3100}, true, false},  // across the far plane
        {{-40, -40, -5}, {40, 40, 5}, true, false},   // around the eye
        {{11.5f, -1, 10}, {12, 1, 11}, false, false}, // its nearest corner just beyond the right plane (x 11.5 > z 11)
        {{10.5f, -1, 10}, {12, 1, 11}, true, false},  // its nearest corner just inside it (x 10.5 < z 11)
    };
    for (const Case& c : cases) {
        const std::string box = std::to_string(c.lo.x) + ", " + std::to_string(c.lo.y) + ", " + std::to_string(c.lo.z) +
                                " to " + std::to_string(c.hi.x) + ", " + std::to_string(c.hi.y) + ", " +
                                std::to_string(c.hi.z);
        EXPECT_EQ(f.intersectsBox(c.lo, c.hi), c.intersects) << box;
        EXPECT_EQ(f.containsBox(c.lo, c.hi), c.inside) << box;
    }
}

TEST(Frustum, DefaultFrustumLetsEverythingThrough)
{
    const Frustum f;
    EXPECT_TRUE(f.intersectsSphere({1e6f, -1e6f, 1e6f}, 0.0f));
    EXPECT_TRUE(f.intersectsBox({1e6f, -1e6f, 1e6f}, {1e6f, -1e6f, 1e6f}));
}
