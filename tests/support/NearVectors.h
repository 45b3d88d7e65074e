// Comparing 3D vectors in tests: each axis within a tolerance, a failure naming the vector and the axis.
#pragma once

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include <string>

inline void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const std::string& what = {})
{
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(actual[axis], expected[axis], tolerance) << what << " (axis "
                                                             << "xyz"[axis] << ")";
}
