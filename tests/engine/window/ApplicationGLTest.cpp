// The application's window on a small form: where the panel lands on screen, tints, opacity, text size and
// outlines, timers, input from the X server and resizing. Runs under Xvfb with Mesa's software renderer.
#include "engine/window/Application.h"

#include "engine/anim/FloatAnimation.h"
#include "engine/render/Screen.h"
#include "engine/scene/Material.h"
#include "engine/scene/Objects.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Viewport3D.h"

#include <gtest/gtest.h>
#include <stb_truetype.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

using namespace engine;
using namespace engine::ui;
using engine::image::Bitmap;
using engine::image::Rgba8;
using engine::window::Application;

namespace {

constexpr AlphaColor viewColor = 0xFF2040C0;
constexpr AlphaColor panelColor = 0xFF10A010;
constexpr AlphaColor torchOff = 0xFFAE8220;
constexpr AlphaColor torchOn = 0xFFD01414;

Rgba8 rgb(AlphaColor c)
{
    return {redOf(c), greenOf(c), blueOf(c), 255};
}

// A 400 x 300 form: a 3D view over the whole client area, a 100 px panel along its bottom with a green body
// (20 px margins) holding a tinted icon and a label, and a half-transparent band along the top.
struct SmallForm {
    SmallForm()
    {
        form.caption = "Tidewick window test";
        form.bounds = {0, 0, 400, 300};
        view = form.emplaceChild<Viewport3D>("view");
        view->align = Align::Client;
        view->color = viewColor;
        view->multisample = 1;

        auto* panel = view->emplaceChild<Layout>("panel");
        panel->align = Align::Bottom;
        panel->bounds.height = 100;
        panel->hitTest = false;
        body = panel->emplaceChild<Rectangle>("body");
        body->align = Align::Client;
        body->margins = {20, 20, 20, 20};
        body->fill = panelColor;
        body->strokeThickness = 0;

        icon = body->emplaceChild<Image>("icon");
        icon->align = Align::Left;
        icon->margins = {10, 10, 0, 10};
        icon->bounds.width = 80; // 80 x 40: the square picture is fitted 40 x 40 in the middle
        Bitmap picture(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                picture.setPixel(x, y, {std::uint8_t(x * 16), std::uint8_t(y * 16), std::uint8_t(255 - x * 8), 255});
        icon->bitmaps.push_back({1, picture});
        tint = icon->emplaceChild<FillRGBEffect>();
        tint->color = torchOff;

        label = body->emplaceChild<Label>("label");
        label->align = Align::Client;
        label->text = "Tidewick";
        label->font.size = 18;
        label->font.bold = true;
        label->color = 0xFFFFFFFF;
        label->horizontalAlign = TextAlign::Center;
        label->hitTest = false;

        band = view->emplaceChild<Rectangle>("band");
        band->align = Align::Top;
        band->bounds.height = 20;
        band->fill = 0xFFFFFFFF;
        band->strokeThickness = 0;
        band->opacity = 0.5f;
        band->hitTest = false;
    }

    Form form;
    Viewport3D* view = nullptr;
    Rectangle* body = nullptr;
    Image* icon = nullptr;
    FillRGBEffect* tint = nullptr;
    Label* label = nullptr;
    Rectangle* band = nullptr;
};

// Counts the pixels of a region (in the picture's coordinates) that equal a colour exactly.
int countOf(const Bitmap& b, RectF r, Rgba8 colour)
{
    int n = 0;
    for (int y = int(r.y); y < int(r.y + r.height); ++y)
        for (int x = int(r.x); x < int(r.x + r.width); ++x)
            n += b.pixel(x, y) == colour;
    return n;
}

int area(RectF r)
{
    return int(r.width) * int(r.height);
}

} // namespace

TEST(ApplicationGLTest, ThePanelLandsWhereTheLayoutPutsItTintedAndAtItsOpacity)
{
    // A red plane over the upper half of what the view sees (world Y grows downward; the view looks along +Z).
    scene::ColorMaterialSource red("red", 0xFFC03020);
    SmallForm f;
    auto* plane = f.view->emplaceChild<scene::Plane>("plane");
    plane->setSize(40, 10, 0.01f);
    plane->setPosition(glm::vec3{0, -5, 10});
    plane->twoSide = true;
    plane->setMaterialSource(&red);
    Bitmap first, afterTintChange;
    const int status = Application::run(f.form, [&](const Application::Frame& frame) {
        if (frame.index == 2) {
            first = render::readScreen(frame.pixelWidth, frame.pixelHeight);
            f.tint->color = torchOn; // as a click on the torch does, between two frames
        } else if (frame.index == 3) {
            afterTintChange = render::readScreen(frame.pixelWidth, frame.pixelHeight);
            f.form.close();
        }
    });
    EXPECT_EQ(status, 0);
    ASSERT_EQ(first.width(), 400);
    ASSERT_EQ(first.height(), 300);
    EXPECT_EQ(f.form.width, 400);
    EXPECT_EQ(f.form.height, 300);

    // The layout: body at (20, 220) 360 x 60, icon box (30, 230) 80 x 40, picture fitted at (50, 230) 40 x 40.
    EXPECT_EQ(f.body->absoluteRect(), (RectF{20, 220, 360, 60}));
    EXPECT_EQ(f.icon->absoluteRect(), (RectF{30, 230, 80, 40}));

    const RectF picture{51, 231, 38, 38}; // one pixel in from the edges, where filtering may blend
    EXPECT_EQ(countOf(first, picture, rgb(torchOff)), area(picture)) << "the tint replaces every pixel's colour";
    EXPECT_EQ(countOf(afterTintChange, picture, rgb(torchOn)), area(picture)) << "a new tint shows at once";

    // Beside the fitted picture the body shows through; around the body the view does.
    EXPECT_EQ(countOf(first, {31, 231, 18, 38}, rgb(panelColor)), 18 * 38);
    EXPECT_EQ(countOf(first, {20, 221, 8, 58}, rgb(panelColor)), 8 * 58);
    EXPECT_EQ(countOf(first, {0, 200, 400, 19}, rgb(viewColor)), 400 * 19);
    EXPECT_EQ(countOf(first, {0, 282, 400, 18}, rgb(viewColor)), 400 * 18);
    EXPECT_EQ(countOf(first, {0, 219, 19, 62}, rgb(viewColor)), 19 * 62);

    // The label's text is drawn in its rectangle (white glyph cores on the green body) and nowhere else.
    const RectF text = f.label->absoluteRect();
    EXPECT_GT(countOf(first, text, rgb(0xFFFFFFFF)), 20);
    EXPECT_EQ(countOf(first, {text.x, 222, text.width, 6}, rgb(panelColor)), int(text.width) * 6)
        << "18 px text vertically centred in 60 px leaves the top rows clear";

    // The view's picture stands upright: the plane above, the view's colour below the middle.
    EXPECT_EQ(countOf(first, {0, 25, 400, 120}, rgb(red.color)), 400 * 120);
    EXPECT_EQ(countOf(first, {0, 155, 400, 40}, rgb(viewColor)), 400 * 40);

    // The white band at opacity 0.5 over the plane: half of each.
    const Rgba8 blended = first.pixel(200, 10);
    EXPECT_NEAR(blended.r, (255 + redOf(red.color)) / 2.0, 2);
    EXPECT_NEAR(blended.g, (255 + greenOf(red.color)) / 2.0, 2);
    EXPECT_NEAR(blended.b, (255 + blueOf(red.color)) / 2.0, 2);
}

namespace {

Bitmap solid(int side, AlphaColor colour)
{
    Bitmap b(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            b.setPixel(x, y, rgb(colour));
    return b;
}

} // namespace

// The panel's controls are kept as a picture between frames: a new text or a bitmap repainted in place shows in the
// next frame, a frame without changes is the same to the last bit, and a control painted after a view inside the
// panel (a marker over a minimap) or after a control drawn anew every frame (a clock) stays above it. Both ways
// of laying the kept picture over the view: on its own, and inside the edge filter's passes, where the view's
// edges under the panel (a plane's side crossing it) are smoothed by a pass of their own.
TEST(ApplicationGLTest, TheKeptPanelFollowsEveryChangeAndStaysUnderWhatIsPaintedOverItsViews)
{
    constexpr AlphaColor swatchBefore = 0xFF20C0C0, swatchAfter = 0xFFE07010;
    constexpr AlphaColor innerColor = 0xFF8020A0, markerColor = 0xFFF0E010;
    constexpr AlphaColor clockColor = 0xFFFF80FF, patchColor = 0xFF101060;
    const struct {
        int samples;
        render::Antialiasing way;
        const char* what;
    } ways[] = {{1, render::Antialiasing::Multisample, "laid on its own"},
                {4, render::Antialiasing::EdgeFilter, "laid inside the edge filter's passes"}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        scene::ColorMaterialSource red("red", 0xFFC03020);
        SmallForm f;
        f.view->multisample = way.samples;
        // The left or right half of the view, its side down the middle of the window.
        auto* plane = f.view->emplaceChild<scene::Plane>("plane");
        plane->setSize(20, 40, 0.01f);
        plane->setPosition(glm::vec3{-10, 0, 10});
        plane->twoSide = true;
        plane->setMaterialSource(&red);
        auto* swatch = f.body->emplaceChild<Image>("swatch");
        swatch->bounds = {100, 10, 20, 20}; // at (120, 230) on screen
        swatch->bitmaps.push_back({1, solid(4, swatchBefore)});
        auto* inner = f.body->emplaceChild<Viewport3D>("inner");
        inner->bounds = {290, 5, 60, 50}; // at (310, 225)
        inner->color = innerColor;
        inner->multisample = 1;
        auto* marker = f.body->emplaceChild<Rectangle>("marker");
        marker->bounds = {300, 15, 20, 20}; // at (320, 235), over the inner view
        marker->fill = markerColor;
        marker->strokeThickness = 0;
        // A clock whose text changes from frame to frame, and a patch painted after it, over its text.
        auto* clock = f.body->emplaceChild<Label>("clock");
        clock->bounds = {130, 30, 60, 24}; // at (150, 250)
        clock->color = clockColor;
        clock->text = "00:00";
        auto* patch = f.body->emplaceChild<Rectangle>("patch");
        patch->bounds = {132, 32, 30, 20}; // at (152, 252)
        patch->fill = patchColor;
        patch->strokeThickness = 0;

        // The first frames lay the form out, so every control is drawn anew; a control drawn anew is painted live
        // for the next 30 frames, after which the panel is kept.
        constexpr std::uint64_t first = 60;
        // A running animation keeps the frames coming without a pause between them.
        anim::FloatAnimation ticker("ticker", f.form.animationClock);
        ticker.loop = true;
        ticker.start();
        Bitmap before, changed, unchanged;
        const auto hook = [&](const Application::Frame& frame) {
            if (frame.index <= first)
                clock->text = "00:" + std::to_string(frame.index);
            if (frame.index == first) {
                before = render::readScreen(frame.pixelWidth, frame.pixelHeight);
                f.label->text.clear();
                Bitmap& picture = swatch->bitmaps[0].bitmap;
                for (int y = 0; y < picture.height(); ++y)
                    for (int x = 0; x < picture.width(); ++x)
                        picture.setPixel(x, y, rgb(swatchAfter));
            } else if (frame.index == first + 1) {
                changed = render::readScreen(frame.pixelWidth, frame.pixelHeight);
            } else if (frame.index == first + 2) {
                unchanged = render::readScreen(frame.pixelWidth, frame.pixelHeight);
                f.form.close();
            }
        };
        EXPECT_EQ(Application::run(f.form, hook, way.way), 0);
        ASSERT_EQ(changed.width(), 400);
        ASSERT_EQ(unchanged.width(), 400);

        const RectF swatchInside{122, 232, 16, 16}, markerInside{321, 236, 18, 18}, patchArea{152, 252, 30, 20};
        const RectF innerBeside{311, 226, 8, 48}, overThePlanesSide{185, 222, 30, 6};
        const RectF text = f.label->absoluteRect();
        EXPECT_GT(countOf(before, {0, 100, 400, 10}, rgb(red.color)), 100) << "the plane shows beside the panel";
        for (const auto& [picture, swatchColor, what] :
             {std::tuple{&before, swatchBefore, "before"}, std::tuple{&changed, swatchAfter, "after the changes"}}) {
            EXPECT_EQ(countOf(*picture, swatchInside, rgb(swatchColor)), area(swatchInside)) << what;
            EXPECT_EQ(countOf(*picture, markerInside, rgb(markerColor)), area(markerInside)) << what;
            EXPECT_EQ(countOf(*picture, innerBeside, rgb(innerColor)), area(innerBeside)) << what;
            EXPECT_EQ(countOf(*picture, patchArea, rgb(patchColor)), area(patchArea))
                << what << ": the patch over the clock";
            EXPECT_EQ(countOf(*picture, overThePlanesSide, rgb(panelColor)), area(overThePlanesSide))
                << what << ": the opaque body over the plane's side";
        }
        EXPECT_GT(countOf(before, text, rgb(0xFFFFFFFF)), 20);
        EXPECT_EQ(countOf(changed, text, rgb(0xFFFFFFFF)), 0) << "the cleared label leaves no ink";
        EXPECT_TRUE(std::equal(changed.bits(), changed.bits() + changed.byteCount(), unchanged.bits()))
            << "a frame without changes draws the same picture";
    }
}

namespace {

struct InkBox {
    float left, top, right, bottom;
};

// Where a line of text inks, relative to its pen start on the baseline, from the glyph boxes and advances of a
// font file at an em of `em` pixels (without kerning, as ImGui lays text out).
InkBox inkFromFontFile(const char* path, const std::string& text, float em)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    stbtt_fontinfo info;
    if (bytes.empty() || !stbtt_InitFont(&info, bytes.data(), 0))
        throw std::runtime_error(std::string("cannot read the font ") + path);
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, em);
    InkBox ink{1e9f, 1e9f, -1e9f, -1e9f};
    float pen = 0;
    for (char c : text) {
        int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointHMetrics(&info, c, &advance, &bearing);
        stbtt_GetCodepointBox(&info, c, &x0, &y0, &x1, &y1);
        ink = {std::min(ink.left, pen + float(x0) * scale), std::min(ink.top, float(-y1) * scale),
               std::max(ink.right, pen + float(x1) * scale), std::max(ink.bottom, float(-y0) * scale)};
        pen += float(advance) * scale;
    }
    return ink;
}

// The box of the pixels of a region brighter than `threshold` in red.
InkBox inkOnScreen(const Bitmap& b, RectF r, int threshold)
{
    InkBox ink{1e9f, 1e9f, -1e9f, -1e9f};
    for (int y = int(r.y); y < int(r.y + r.height); ++y)
        for (int x = int(r.x); x < int(r.x + r.width); ++x)
            if (b.pixel(x, y).r > threshold)
                ink = {std::min(ink.left, float(x)), std::min(ink.top, float(y)), std::max(ink.right, float(x) + 1.0f),
                       std::max(ink.bottom, float(y) + 1.0f)};
    return ink;
}

} // namespace

// A label's size is its font's em: its text inks as the font file says it does at that em. A rectangle's
// outline is solid and lies wholly inside its bounds.
TEST(ApplicationGLTest, TextInksAtItsEmSizeAndOutlinesAreSolidInsideTheEdge)
{
    SmallForm f;
    f.label->text.clear();
    auto* title = f.view->emplaceChild<Label>("title");
    title->bounds = {180, 40, 200, 80};
    title->text = "Tidewick";
    title->font.size = 36;
    title->color = 0xFFFFFFFF;
    title->hitTest = false;
    auto* box = f.view->emplaceChild<Rectangle>("box");
    box->bounds = {40, 40, 120, 80};
    box->fill = 0xFFE0E0E0;
    box->stroke = 0xFF000000;
    box->strokeThickness = 3;
    box->hitTest = false;
    Bitmap screen;
    Application::run(f.form, [&](const Application::Frame& frame) {
        if (frame.index == 2) {
            screen = render::readScreen(frame.pixelWidth, frame.pixelHeight);
            f.form.close();
        }
    });
    ASSERT_EQ(screen.width(), 400);

    const InkBox expected = inkFromFontFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", title->text, 36);
    const InkBox drawn = inkOnScreen(screen, title->absoluteRect(), (redOf(viewColor) + 255) / 2);
    EXPECT_NEAR(drawn.right - drawn.left, expected.right - expected.left, 2) << "ink width";
    EXPECT_NEAR(drawn.bottom - drawn.top, expected.bottom - expected.top, 1.5) << "ink height";

    const Rgba8 black{0, 0, 0, 255}, fill = rgb(box->fill), outside = rgb(viewColor);
    // Left and right: three black columns inside the edge, the fill next to them, the view beyond.
    EXPECT_EQ(countOf(screen, {40, 40, 3, 80}, black), 3 * 80);
    EXPECT_EQ(countOf(screen, {157, 40, 3, 80}, black), 3 * 80);
    EXPECT_EQ(countOf(screen, {43, 43, 1, 74}, fill), 74);
    EXPECT_EQ(countOf(screen, {156, 43, 1, 74}, fill), 74);
    EXPECT_EQ(countOf(screen, {39, 40, 1, 80}, outside), 80);
    EXPECT_EQ(countOf(screen, {160, 40, 1, 80}, outside), 80);
    // Top and bottom alike.
    EXPECT_EQ(countOf(screen, {40, 40, 120, 3}, black), 120 * 3);
    EXPECT_EQ(countOf(screen, {40, 117, 120, 3}, black), 120 * 3);
    EXPECT_EQ(countOf(screen, {43, 43, 114, 1}, fill), 114);
    EXPECT_EQ(countOf(screen, {43, 116, 114, 1}, fill), 114);
    EXPECT_EQ(countOf(screen, {40, 39, 120, 1}, outside), 120);
    EXPECT_EQ(countOf(screen, {40, 120, 120, 1}, outside), 120);
}

TEST(ApplicationGLTest, TimersAndTheAnimationClockRunAndErrorsInThemAreQueued)
{
    SmallForm f;
    anim::Timer timer;
    timer.interval = 0.05;
    int ticks = 0;
    timer.onTimer = [&] {
        if (++ticks == 2)
            throw std::runtime_error("Saving bitmap failed.");
        f.form.caption = "Ticks " + std::to_string(ticks);
        if (ticks == 4)
            f.form.close();
    };
    f.form.timers.push_back(&timer);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Application::run(f.form), 0);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(ticks, 4);
    EXPECT_GE(elapsed, 0.2) << "four ticks of 50 ms";
    EXPECT_EQ(f.form.messages(), std::vector<std::string>{"Saving bitmap failed."});
    EXPECT_EQ(f.form.caption, "Ticks 4");
}

TEST(ApplicationGLTest, InputFromTheXServerReachesTheFormAndTheWindowFollowsAResize)
{
    SmallForm f;
    std::vector<int> keys;
    std::vector<int> wheel;
    int clicks = 0;
    f.form.onKeyDown = [&](int key) { keys.push_back(key); };
    f.view->onMouseWheel = [&](int delta) { wheel.push_back(delta); };
    f.icon->onClick = [&] { ++clicks; };

    const std::vector<int> expectedKeys = {KeyUp, 'A', '5', KeyEscape, KeyLeft, 58 + 256 /* F1's scancode */};
    Bitmap resized;
    const auto start = std::chrono::steady_clock::now();
    Application::run(f.form, [&](const Application::Frame& frame) {
        if (frame.index == 1) {
            // A user's keys, a click on the icon, one wheel notch up over the view, then a smaller window.
            const int launched = std::system(
                "xdotool search --sync --name '^Tidewick window test$' windowfocus %1 sleep 0.2 "
                "key --delay 30 Up a 5 Escape Left F1 "
                "mousemove --window %1 70 250 sleep 0.1 click 1 "
                "mousemove --window %1 200 100 sleep 0.1 click 4 sleep 0.1 "
                "windowsize %1 320 240 &");
            ASSERT_EQ(launched, 0);
        }
        const bool done = keys.size() >= expectedKeys.size() && clicks > 0 && !wheel.empty() && f.form.width == 320 &&
                          f.form.height == 240;
        if (done && frame.pixelWidth == 320) {
            resized = render::readScreen(frame.pixelWidth, frame.pixelHeight);
            f.form.close();
        }
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20))
            f.form.close();
    });
    EXPECT_EQ(keys, expectedKeys);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(wheel, std::vector<int>{120});
    ASSERT_EQ(resized.width(), 320);
    ASSERT_EQ(resized.height(), 240);
    EXPECT_EQ(f.form.bounds, (RectF{0, 0, 320, 240}));
    EXPECT_EQ(f.view->bounds, (RectF{0, 0, 320, 240}));
    // The panel follows the bottom edge: its body now spans (20, 160) to (300, 220).
    EXPECT_EQ(f.body->absoluteRect(), (RectF{20, 160, 280, 60}));
    EXPECT_EQ(countOf(resized, {21, 161, 8, 58}, rgb(panelColor)), 8 * 58);
    EXPECT_EQ(countOf(resized, {0, 221, 320, 19}, rgb(viewColor)), 320 * 19);
}

// The window asks Mesa's software rasteriser for its cheaper blending between mipmap levels, which leaves the
// picture as it was, unless the user has chosen the rasteriser's options already.
TEST(ApplicationGLTest, TheWindowAsksForCheaperMipmapBlendingUnlessTheUserChoseOtherwise)
{
    struct Case {
        const char* before;
        std::string after;
    };
    for (const Case& c : {Case{nullptr, "brilinear"}, Case{"no_quad_lod", "no_quad_lod"}}) {
        if (c.before)
            setenv("GALLIVM_PERF", c.before, 1);
        else
            unsetenv("GALLIVM_PERF");
        SmallForm f;
        EXPECT_EQ(Application::run(f.form, [&](const Application::Frame&) { f.form.close(); }), 0);
        const char* now = std::getenv("GALLIVM_PERF");
        EXPECT_EQ(now ? std::string(now) : "", c.after) << (c.before ? c.before : "unset");
    }
}
