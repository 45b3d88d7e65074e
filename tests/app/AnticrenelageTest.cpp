// The anti-aliasing switch's values: the two ways, the renderer's choice, and a mistyped value refused.
#include "app/Anticrenelage.h"
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

using engine::render::Antialiasing;

TEST(Anticrenelage, SwitchNamesAWayOrLeavesTheChoiceToTheRenderer)
{
    EXPECT_EQ(anticrenelage::nomme("multisample"), Antialiasing::Multisample);
    EXPECT_EQ(anticrenelage::nomme("filter"), Antialiasing::EdgeFilter);
    EXPECT_EQ(anticrenelage::nomme(""), Antialiasing::ByRenderer);
    for (const char* mistyped : {"fxaa", "Filter", "multisampling", "4"})
        EXPECT_THROW(anticrenelage::nomme(mistyped), engine::Error) << mistyped;
}
