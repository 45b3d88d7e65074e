// Which exponents a lit program writes out as multiplications: whole ones from 1 to the largest written power;
// anything else (a fraction, zero, a negative, past the bound, not a number) stays pow() of the uniform.
#include "engine/render/detail/ShaderSources.h"

#include <gtest/gtest.h>

#include <limits>

namespace shaders = engine::render::shaders;

TEST(WrittenPower, WholeExponentsInRangeAreWrittenOthersStayUniform)
{
    struct Case {
        float exponent;
        int written;
    };
    const Case cases[] = {
        {1, 1},
        {4, 4},
        {30, 30},
        {float(shaders::kMaxWrittenPower), shaders::kMaxWrittenPower},
        {float(shaders::kMaxWrittenPower + 1), shaders::kUniformPower},
        {4.5f, shaders::kUniformPower},
        {0.5f, shaders::kUniformPower},
        {0, shaders::kUniformPower},
        {-2, shaders::kUniformPower},
        {std::numeric_limits<float>::infinity(), shaders::kUniformPower},
        {std::numeric_limits<float>::quiet_NaN(), shaders::kUniformPower},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shaders::writtenPower(c.exponent), c.written) << c.exponent;
}
