// Base for GL test fixtures: the context exists before the fixture's own members are built and outlives them.
#pragma once

#include "support/GLContext.h"

#include <gtest/gtest.h>

namespace tidewick::testing {

class GLTest : public ::testing::Test {
private:
    GLContext context_;
};

} // namespace tidewick::testing
