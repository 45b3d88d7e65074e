// Track bar value rules and the choice of an image's bitmap for a display scale.
#include "engine/ui/Controls.h"

#include <gtest/gtest.h>

using namespace engine::ui;

namespace {

struct ValueCase {
    double min, max, frequency, written, held;
};

} // namespace

TEST(TrackBar, WrittenValuesAreClampedAndSnapped)
{
    const ValueCase cases[] = {
        {-1, 1, 0.02, -0.031, -2 * 0.02},   // nearest multiple of the step
        {-1, 1, 0.02, 0.01, 0},             // a half step goes to the even multiple
        {-1, 1, 0.02, 0.03, 2 * 0.02},      // ... also upward
        {-1, 1, 0.02, -0.05, -2 * 0.02},
        {-1, 1, 0.02, 1.5, 1},              // clamped
        {-1, 1, 0.02, -7, -1},
        {-1, 1, 0.02, 1 - 1e-13, 1},        // within 1e-12 of a bound: the bound exactly
        {-1, 1, 0.02, -1 + 1e-13, -1},
        {-1, 1, 0.02, 0.97, 48 * 0.02},     // 48.5 steps: to the even 48
        {-1, 1, 0.02, 0.99, 1},             // 49.5 steps: to the even 50, the bound
        {11, 300, 0, 123.456, 123.456},     // no step: any value in range is kept
        {11, 300, 0, 5, 11},
        {0, 250, 0, 1e9, 250},
    };
    for (const ValueCase& c : cases) {
        TrackBar t;
        t.min = c.min;
        t.max = c.max;
        t.frequency = c.frequency;
        t.setValue(c.written);
        EXPECT_NEAR(t.exactValue(), c.held, 1e-15) << "written " << c.written;
        EXPECT_GE(t.exactValue(), c.min);
        EXPECT_LE(t.exactValue(), c.max);
        EXPECT_EQ(t.value(), static_cast<float>(t.exactValue()));
    }
}

TEST(TrackBar, StepsFromTheProgramStayOnTheGrid)
{
    TrackBar t;
    t.min = -1;
    t.max = 1;
    t.frequency = 0.02;
    t.setValue(0);
    for (int i = 0; i < 60; ++i)
        t.setValue(double(t.value()) - t.frequency);
    EXPECT_EQ(t.exactValue(), -1);
    t.setValue(double(t.value()) + t.frequency);
    EXPECT_NEAR(t.exactValue(), -0.98, 1e-12);
    EXPECT_NEAR(t.exactValue() / 0.02, -49, 1e-9);
}

TEST(Image, BitmapForScalePicksTheSmallestNotBelowTheDisplayElseTheLargest)
{
    Image img;
    // Out of order on purpose: the choice must not depend on the order of the list.
    for (float s : {2.0f, 1.0f, 4.0f, 1.5f, 3.0f})
        img.bitmaps.push_back({s, {}});
    const auto scaleOf = [&](const engine::image::Bitmap* b) {
        for (const auto& sb : img.bitmaps)
            if (&sb.bitmap == b)
                return sb.scale;
        return -1.0f;
    };
    struct Case {
        float display, chosen;
    };
    for (const Case c : {Case{0.5f, 1}, Case{1, 1}, Case{1.25f, 1.5f}, Case{1.5f, 1.5f}, Case{2, 2},
                         Case{2.5f, 3}, Case{3.5f, 4}, Case{4, 4}, Case{6, 4}})
        EXPECT_EQ(scaleOf(img.bitmapForScale(c.display)), c.chosen) << "display scale " << c.display;
}

TEST(Image, ASingleBitmapServesEveryScaleAndNoBitmapGivesNull)
{
    Image img;
    EXPECT_EQ(img.bitmapForScale(1), nullptr);
    img.bitmaps.push_back({1, {}});
    EXPECT_EQ(img.bitmapForScale(2), &img.bitmaps[0].bitmap);
    EXPECT_EQ(img.bitmapForScale(0.5f), &img.bitmaps[0].bitmap);
}

TEST(Image, EffectIsTheFirstFillEffectChild)
{
    Image img;
    EXPECT_EQ(img.effect(), nullptr);
    img.emplaceChild<Label>();
    auto* first = img.emplaceChild<FillRGBEffect>();
    img.emplaceChild<FillRGBEffect>();
    EXPECT_EQ(img.effect(), first);
}
