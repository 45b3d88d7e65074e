// Track bar value rules and the choice of an image's bitmap for a display scale.
#include "engine/ui/Controls.h"
#include "support/NearestFloat.h"

#include <gtest/gtest.h>

using namespace engine::ui;
using tidewick::testing::nearestFloat;

namespace {

struct ValueCase {
    float min, max, frequency;
    double written;
    float held;
};

// The step as the slider holds it: the float nearest 0.02, a little below it.
constexpr double step = 0.02f;

} // namespace

TEST(TrackBar, WrittenValuesAreClampedAndSnapped)
{
    const ValueCase cases[] = {
        {-1, 1, step, -0.031, -0.04f},    // nearest multiple of the step
        {-1, 1, step, 0.5 * step, 0},     // a half step goes to the even multiple
        {-1, 1, step, 1.5 * step, 0.04f}, // ... also upward
        {-1, 1, step, -2.5 * step, -0.04f},
        {-1, 1, step, 1.5, 1}, // clamped
        {-1, 1, step, -7, -1},
        {-1, 1, step, 1 - 1e-13, 1}, // within 1e-12 of a bound: the bound exactly
        {-1, 1, step, -1 + 1e-13, -1},
        {-1, 1, step, 48.5 * step, nearestFloat(48 * step)}, // 48.5 steps: to the even 48
        {-1, 1, step, 49.5 * step, 1},                       // 49.5 steps: to the even 50, the bound
        // Ten steps of the float step, 0.199999999553, are nearer the float below 0.2 than the one above it.
        {-1, 1, step, -0.2, -0.1999999881f},
        // Five steps fall halfway between two floats: the even one, below 0.1.
        {-1, 1, step, 0.1, 0.099999994f},
        {11, 300, 0, 123.456, 123.456f}, // no step: any value in range is kept
        {11, 300, 0, 5, 11},
        {0, 250, 0, 1e9, 250},
    };
    for (const ValueCase& c : cases) {
        TrackBar t;
        t.min = c.min;
        t.max = c.max;
        t.frequency = c.frequency;
        t.setValue(c.written);
        EXPECT_EQ(t.value(), c.held) << "written " << c.written;
    }
}

// Every value the slider can hold, reached by steps of the program: each is the float nearest its multiple of
// the float step (30 of the 101 are not the float nearest the decimal value).
TEST(TrackBar, StepsFromTheProgramStayOnTheGrid)
{
    TrackBar t;
    t.min = -1;
    t.max = 1;
    t.frequency = 0.02f;
    t.setValue(0);
    for (int i = 0; i < 60; ++i)
        t.setValue(double(t.value()) - t.frequency);
    EXPECT_EQ(t.value(), -1);
    int offDecimal = 0;
    for (int k = -49; k <= 50; ++k) {
        t.setValue(double(t.value()) + t.frequency);
        EXPECT_EQ(t.value(), nearestFloat(k * static_cast<long double>(0.02f))) << k << " steps";
        offDecimal += t.value() != static_cast<float>(k / 50.0);
    }
    EXPECT_EQ(t.value(), 1);
    EXPECT_EQ(offDecimal, 30);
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
    for (const Case c : {Case{0.5f, 1}, Case{1, 1}, Case{1.25f, 1.5f}, Case{1.5f, 1.5f}, Case{2, 2}, Case{2.5f, 3},
                         Case{3.5f, 4}, Case{4, 4}, Case{6, 4}})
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
