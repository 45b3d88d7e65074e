// The docking layout on the control panel's tree: every rectangle at design size, and resizing.
#include "engine/ui/DockLayout.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Form.h"
#include "engine/ui/Viewport3D.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace engine::ui;

namespace {

// The panel over the 3D view, built as the form description builds it: aligned controls carry only their
// design size along the aligned axis, so every position below comes from the layout.
class PanelTree : public ::testing::Test {
protected:
    // The order of the calls matters: siblings on the same side take their room in tree order, so
    // layVitesse, added before layOptions, gets the outer right edge of the body. Nothing is laid
    // out here; a test must run dockLayout, directly or through layoutAt, before it reads
    // positions.
    PanelTree()
    {
        form.bounds = {0, 0, 800, 480};
        auto* viewport = add<Viewport3D>(form, "viewport", Align::Client, {}, 0, 0);
        auto* layIHM = add<Layout>(*viewport, "layIHM", Align::Bottom, {}, 0, 150);
        auto* body = add<RoundRect>(*layIHM, "RoundRect1", Align::Client, {50, 0, 50, 5}, 0, 0);
        auto* layVitesse = add<Layout>(*body, "layVitesse", Align::Right, {2, 5, 40, 5}, 50, 0);
        add<TrackBar>(*layVitesse, "tbVitesse", Align::Client, {0, 2, 0, 2}, 0, 0);
        add<Label>(*body, "lblHeure", Align::MostLeft, {5, 0, 0, 0}, 57, 0);
        auto* layOptions = add<Layout>(*body, "layOptions", Align::Right, {}, 136, 0);
        auto* layLumiere = add<Layout>(*layOptions, "layLumiere", Align::Top, {}, 0, 50);
        add<Image>(*layLumiere, "imgLumiere", Align::Client, {5, 10, 2, 7}, 0, 0);
        auto* layCapture = add<Layout>(*layOptions, "layCapture", Align::Top, {}, 0, 50);
        add<Image>(*layCapture, "CaptureImageBTN", Align::Top, {5, 5, 0, 5}, 0, 36);
        auto* layNuages = add<Layout>(*layOptions, "layNuages", Align::Top, {}, 0, 24);
        add<Image>(*layNuages, "imgNuages", Align::Left, {}, 50, 0);
        add<TrackBar>(*layNuages, "tbNuages", Align::Client, {0, 0, 5, 0}, 0, 0);
        // The check box keeps its height of 19 and sits 6 above the column's bottom, at 145 - 6 -
        // 19 = 120. layNuages ends at 124, so the two overlap by 4 and neither is squeezed.
        add<CheckBox>(*layOptions, "cbGrille", Align::Bottom, {0, 0, 0, 6}, 0, 19);
        auto* layCarte = add<Layout>(*body, "layCarte", Align::Left, {10, 5, 0, 5}, 225, 0);
        auto* frame = add<Rectangle>(*layCarte, "Rectangle1", Align::Client, {0, 2, 0, 2}, 0, 0);
        auto* minimap = add<Viewport3D>(*frame, "viewportCarte", Align::Client, {3, 3, 3, 3}, 0, 0);
        // A scene object among the minimap's children. It is not entered in the controls map and
        // has no design rectangle, and tbZoomCarte after it must still land on the right edge, at
        // 219 - 19 = 200.
        minimap->emplaceChild<engine::scene::Dummy>("dmyPositionJoueurCarte");
        add<TrackBar>(*minimap, "tbZoomCarte", Align::Right, {}, 19, 0);
        // Align::None keeps the position written by hand, here 4 to the left of the frame's edge,
        // and takes no room from its siblings: viewportCarte still fills the frame inside its
        // margins.
        auto* north = add<Image>(*frame, "Image1", Align::None, {}, 33, 25);
        north->bounds.x = -4;
        north->bounds.y = 4;
        auto* title = add<Label>(*body, "lblTitre", Align::Client, {}, 0, 0);
        add<Label>(*title, "Label2", Align::Bottom, {}, 0, 41);
        add<Label>(*viewport, "lblCollision", Align::Top, {}, 0, 17);
    }

    // A size of 0 stands for one that the layout must supply. The map holds plain pointers into
    // the tree, and a second control of the same name would replace the first entry, so names must
    // be unique.
    template <class T>
    T* add(Control& parent, const std::string& name, Align align, Margins margins, float width, float height)
    {
        T* c = parent.emplaceChild<T>(name);
        c->align = align;
        c->margins = margins;
        c->bounds = {0, 0, width, height};
        controls[name] = c;
        return c;
    }

    // Lays out the same tree again at a new size and returns a copy of the bounds, relative to the
    // parent. The whole tree keeps that layout afterwards, so a test can go on to read other
    // controls with at(). An unknown name throws std::out_of_range.
    RectF layoutAt(const std::string& name, float width, float height)
    {
        form.bounds = {0, 0, width, height};
        dockLayout(form);
        return controls.at(name)->bounds;
    }

    Control& at(const std::string& name) { return *controls.at(name); }

    Form form;
    std::map<std::string, Control*> controls;
};

struct DesignRect {
    const char* name;
    RectF bounds; // relative to the parent
};

// The body's children show how room is shared out. The body is 800 - 50 - 50 = 700 wide;
// layVitesse starts at 700 - 40 - 50 = 610 and its left margin of 2 leaves 608, so layOptions
// starts at 608 - 136 = 472. On the left lblHeure ends at 62 and layCarte runs from 72 to 297.
// lblTitre gets 472 - 297 = 175.
const DesignRect designRects[] = {
    {"viewport", {0, 0, 800, 480}},     {"layIHM", {0, 330, 800, 150}},       {"RoundRect1", {50, 0, 700, 145}},
    {"layVitesse", {610, 5, 50, 135}},  {"tbVitesse", {0, 2, 50, 131}},       {"lblHeure", {5, 0, 57, 145}},
    {"layOptions", {472, 0, 136, 145}}, {"layLumiere", {0, 0, 136, 50}},      {"imgLumiere", {5, 10, 129, 33}},
    {"layCapture", {0, 50, 136, 50}},   {"CaptureImageBTN", {5, 5, 131, 36}}, {"layNuages", {0, 100, 136, 24}},
    {"imgNuages", {0, 0, 50, 24}},      {"tbNuages", {50, 0, 81, 24}},        {"cbGrille", {0, 120, 136, 19}},
    {"layCarte", {72, 5, 225, 135}},    {"Rectangle1", {0, 2, 225, 131}},     {"viewportCarte", {3, 3, 219, 125}},
    {"tbZoomCarte", {200, 0, 19, 125}}, {"Image1", {-4, 4, 33, 25}},          {"lblTitre", {297, 0, 175, 145}},
    {"Label2", {0, 104, 175, 41}},      {"lblCollision", {0, 0, 800, 17}},
};

} // namespace

TEST_F(PanelTree, EveryControlLandsOnItsDesignRectangleAt800x480)
{
    form.bounds = {0, 0, 800, 480};
    dockLayout(form);
    // A control added to the tree without a row in the table stops the test here instead of going
    // unchecked.
    ASSERT_EQ(controls.size(), std::size(designRects));
    for (const DesignRect& d : designRects)
        EXPECT_EQ(at(d.name).bounds, d.bounds) << d.name;
}

TEST_F(PanelTree, BodySpansTheBottomOfTheWindowAndTheTitleGetsWhatIsLeft)
{
    form.bounds = {0, 0, 800, 480};
    dockLayout(form);
    // absoluteRect adds up the parents' offsets: the body's y of 0 inside layIHM becomes 330, and
    // its bottom at 330 + 145 = 475 leaves the 5 of its lower margin.
    const RectF body = at("RoundRect1").absoluteRect();
    EXPECT_EQ(body.x, 50);
    EXPECT_EQ(body.x + body.width, 750);
    EXPECT_EQ(body.y, 330);
    EXPECT_EQ(body.y + body.height, 475);

    const RectF map = at("layCarte").absoluteRect();
    const RectF options = at("layOptions").absoluteRect();
    const RectF title = at("lblTitre").absoluteRect();
    EXPECT_EQ(title.width, 175);
    // The title touches its neighbours on both sides, at 50 + 297 = 347 and at 50 + 472 = 522,
    // with no gap or overlap.
    EXPECT_EQ(title.x, map.x + map.width);
    EXPECT_EQ(title.x + title.width, options.x);
}

TEST_F(PanelTree, WideningTheWindowWidensOnlyTheBodyAndTheTitle)
{
    // The bounds are copied before the window grows, since the next layout overwrites them in the
    // controls.
    std::map<std::string, RectF> design;
    for (const DesignRect& d : designRects)
        design[d.name] = layoutAt(d.name, 800, 480);

    form.bounds = {0, 0, 1000, 600};
    dockLayout(form);
    const float extra = 200;
    for (const char* name : {"viewport", "layIHM", "lblCollision"})
        EXPECT_EQ(at(name).bounds.width, design[name].width + extra) << name;
    // The strip stays 150 high on the bottom edge, 600 - 150 = 450, so the extra 120 of height
    // lies above it and no height inside the panel changes.
    EXPECT_EQ(at("layIHM").bounds.y, 450);
    EXPECT_EQ(at("RoundRect1").bounds.width, 900);
    EXPECT_EQ(at("lblTitre").bounds.width, 175 + extra);
    EXPECT_EQ(at("Label2").bounds.width, 175 + extra);

    // Left-anchored pieces stay put, right-anchored ones follow the body's right edge.
    for (const char* name : {"lblHeure", "layCarte", "lblTitre"})
        EXPECT_EQ(at(name).bounds.x, design[name].x) << name;
    // With the body 200 wider, layVitesse moves from 610 to 810 and layOptions from 472 to 672.
    for (const char* name : {"layVitesse", "layOptions"})
        EXPECT_EQ(at(name).bounds.x, design[name].x + extra) << name;
    // Everything inside the clock, the minimap, the options column and the speed slider is unchanged.
    for (const char* name : {"lblHeure", "layVitesse", "tbVitesse", "layOptions", "layLumiere", "imgLumiere",
                             "layCapture", "CaptureImageBTN", "layNuages", "imgNuages", "tbNuages", "cbGrille",
                             "layCarte", "Rectangle1", "viewportCarte", "tbZoomCarte", "Image1"}) {
        EXPECT_EQ(at(name).bounds.width, design[name].width) << name;
        EXPECT_EQ(at(name).bounds.height, design[name].height) << name;
    }
}

TEST_F(PanelTree, BelowTheDesignWidthTheTitleShrinksFirstAndStopsAtZero)
{
    struct Case {
        float windowWidth, titleWidth;
    };
    // The title's width is the window's minus 625: 100 for the body's margins, 62 for the clock,
    // 235 for the map, 136 for the options and 92 for the speed column. So 760 gives 135, 625
    // gives exactly 0, and the narrower windows would go negative without a clamp.
    for (const Case c : {Case{760, 135}, Case{625, 0}, Case{600, 0}, Case{320, 0}}) {
        EXPECT_EQ(layoutAt("lblTitre", c.windowWidth, 480).width, c.titleWidth) << c.windowWidth;
        EXPECT_GE(at("Label2").bounds.width, 0) << c.windowWidth;
        // The side columns keep their width even when they no longer fit: at 320 the body is 220
        // wide, less than layCarte alone.
        EXPECT_EQ(at("layCarte").bounds.width, 225) << c.windowWidth;
        EXPECT_EQ(at("layOptions").bounds.width, 136) << c.windowWidth;
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(at("viewport").bounds, (RectF{0, 0, c.windowWidth, 480})) << c.windowWidth;
    }
}

TEST_F(PanelTree, AShrunkWindowKeepsTheViewFillingItAndNoSizeNegative)
{
    form.bounds = {0, 0, 320, 240};
    dockLayout(form);
    EXPECT_EQ(at("viewport").bounds, (RectF{0, 0, 320, 240}));
    EXPECT_EQ(at("layIHM").bounds, (RectF{0, 90, 320, 150}));
    EXPECT_EQ(at("RoundRect1").bounds.width, 220);
    for (const auto& [name, control] : controls) {
        EXPECT_GE(control->bounds.width, 0) << name;
        EXPECT_GE(control->bounds.height, 0) << name;
    }

    // Now the body's margins alone exceed the window, 20 - 100 = -80, and the width must stop at
    // 0. lblCollision has no side margins and still spans all 20.
    form.bounds = {0, 0, 20, 10};
    dockLayout(form);
    EXPECT_EQ(at("RoundRect1").bounds.width, 0);
    EXPECT_EQ(at("lblTitre").bounds.width, 0);
    EXPECT_EQ(at("lblCollision").bounds.width, 20);
}

TEST_F(PanelTree, AHiddenControlTakesNoRoom)
{
    at("layCarte").visible = false;
    // The map's 10 + 225 go to the title: it starts at 62, where the clock ends, and still ends at
    // 472, which makes it 410 wide.
    EXPECT_EQ(layoutAt("lblTitre", 800, 480), (RectF{62, 0, 410, 145}));
}

// Runs on a plain Layout with its bounds set, without a form. The tree order Left, MostLeft,
// Client, Top is set against the order in which room is given: MostLeft takes 0 to 10, Left 10 to
// 40, Top the strip from 40 to 100, and Client what is left below it, 20 - 5 = 15 high.
TEST(DockLayout, MostLeftIsTakenBeforeAnEarlierLeft)
{
    Layout parent;
    parent.bounds = {0, 0, 100, 20};
    auto* left = parent.emplaceChild<Layout>();
    left->align = Align::Left;
    left->bounds = {0, 0, 30, 0};
    auto* mostLeft = parent.emplaceChild<Layout>();
    mostLeft->align = Align::MostLeft;
    mostLeft->bounds = {0, 0, 10, 0};
    auto* client = parent.emplaceChild<Layout>();
    client->align = Align::Client;
    auto* top = parent.emplaceChild<Layout>();
    top->align = Align::Top;
    top->bounds = {0, 0, 0, 5};

    dockLayout(parent);
    EXPECT_EQ(mostLeft->bounds, (RectF{0, 0, 10, 20}));
    EXPECT_EQ(left->bounds, (RectF{10, 0, 30, 20}));
    // Top comes after the Left in tree order, so it spans only what the two left controls left free.
    EXPECT_EQ(top->bounds, (RectF{40, 0, 60, 5}));
    // Client fills what remains whatever its place in the tree.
    EXPECT_EQ(client->bounds, (RectF{40, 5, 60, 15}));
}
