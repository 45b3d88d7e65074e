// Pointer routing: the panel takes what lies under it, the 3D view gets the rest; sliders, clicks, check boxes.
#include "engine/ui/PointerInput.h"

#include "engine/core/Errors.h"
#include "engine/ui/TrackBarGeometry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

// A 400 x 300 form: a 3D view over the whole client area, a see-through strip along its top, and a panel
// along the bottom (y 200 to 300) that lets the view show through between its controls.
class PointerFixture : public ::testing::Test {
protected:
    // Bounds are written by hand and no layout runs, so the points used in the tests follow from
    // adding the parents' offsets: the slider covers (10,200) to (30,300), the button (100,210) to
    // (140,250), the box (200,210) to (300,230) and the frame (300,200) to (400,300).
    PointerFixture()
    {
        form.bounds = {0, 0, 400, 300};
        view = form.emplaceChild<Viewport3D>("view");
        view->bounds = {0, 0, 400, 300};
        view->onMouseDown = [this](int b, float x, float y) { log.push_back(event("down", b, x, y)); };
        view->onMouseMove = [this](int b, float x, float y) { log.push_back(event("move", b, x, y)); };
        view->onMouseWheel = [this](int d) { log.push_back("wheel " + std::to_string(d)); };

        auto* strip = view->emplaceChild<Label>("strip");
        strip->bounds = {0, 0, 400, 17};
        strip->hitTest = false;

        auto* panel = view->emplaceChild<Layout>("panel");
        panel->bounds = {0, 200, 400, 100};
        // With hitTest off the panel takes nothing itself, yet its children are still found; a
        // press between them falls through to the view.
        panel->hitTest = false;

        speed = panel->emplaceChild<TrackBar>("speed");
        speed->bounds = {10, 0, 20, 100};
        speed->orientation = Orientation::Vertical;
        speed->min = -1;
        speed->max = 1;
        speed->frequency = 0.02f;
        speed->onTracking = [this] { tracked.push_back(speed->value()); };

        button = panel->emplaceChild<Image>("button");
        button->bounds = {100, 10, 40, 40};
        button->onClick = [this] { ++clicks; };

        box = panel->emplaceChild<CheckBox>("box");
        box->bounds = {200, 10, 100, 20};

        auto* frame = panel->emplaceChild<Rectangle>("frame");
        frame->bounds = {300, 0, 100, 100};
        minimap = frame->emplaceChild<Viewport3D>("minimap");
        minimap->bounds = {5, 5, 90, 90};
        // Presses on the minimap land on the frame around it. Its handler writes to the same log
        // as the view's, so a call would show up there.
        minimap->hitTest = false;
        minimap->onMouseDown = [this](int, float, float) { log.push_back("minimap down"); };
    }

    // Coordinates are cut to whole numbers, so that an entry compares as plain text such as down 1
    // 60,250.
    static std::string event(const char* what, int buttons, float x, float y)
    {
        return std::string(what) + " " + std::to_string(buttons) + " " + std::to_string(int(x)) + "," +
               std::to_string(int(y));
    }

    // The second argument is the button that changes and the third the buttons held afterwards,
    // hence 0 on the release.
    void click(PointF p)
    {
        input.press(p, LeftButton, LeftButton);
        input.release(p, LeftButton, 0);
    }

    // The centre of the speed slider's thumb, in the form's coordinates.
    PointF speedThumbCentre() const
    {
        // The geometry is taken from the slider's present value, so a test must call setValue
        // before it asks for this point.
        const RectF t = TrackBarGeometry(*speed, speed->absoluteRect()).thumb();
        return {t.x + t.width / 2, t.y + t.height / 2};
    }

    Form form;
    Viewport3D* view = nullptr;
    Viewport3D* minimap = nullptr;
    TrackBar* speed = nullptr;
    Image* button = nullptr;
    CheckBox* box = nullptr;
    // Must stay declared after form, because members are initialised in declaration order. It is
    // built before the constructor body adds the controls, so the routing has to consult the tree
    // as events come in.
    PointerInput input{form};
    std::vector<std::string> log;
    std::vector<float> tracked;
    int clicks = 0;
};

} // namespace

TEST_F(PointerFixture, WhatThePanelDoesNotTakeReachesTheViewInItsOwnCoordinates)
{
    input.press({50, 10}, RightButton, RightButton); // through the see-through strip
    input.move({60, 12}, RightButton);
    input.release({60, 12}, RightButton, 0);
    input.press({60, 250}, LeftButton, LeftButton); // between the panel's controls
    input.move({70, 150}, LeftButton);
    input.release({70, 150}, LeftButton, 0);
    input.move({80, 100}, 0);
    input.wheel({80, 100}, 120);
    input.wheel({80, 100}, -240);
    // Nine calls give seven entries, because the view has no handler for the two releases. The
    // view starts at (0,0), so its own coordinates equal the form's here.
    const std::vector<std::string> expected = {"down 2 50,10",  "move 2 60,12", "down 1 60,250", "move 1 70,150",
                                               "move 0 80,100", "wheel 120",    "wheel -240"};
    EXPECT_EQ(log, expected);
}

TEST_F(PointerFixture, ControlsOfThePanelKeepPressesMovesAndTheWheelFromTheView)
{
    // One point each on the button, the check box, the slider and the minimap inside its frame.
    // The last one decides what hovered() returns below.
    for (PointF p : {PointF{120, 230}, PointF{250, 220}, PointF{20, 250}, PointF{350, 250}}) {
        input.press(p, RightButton, RightButton);
        input.move({p.X + 1, p.Y}, RightButton);
        input.release(p, RightButton, 0);
        input.wheel(p, 120);
    }
    EXPECT_EQ(log, std::vector<std::string>{}) << "a panel control let an event through to the 3D view";
    // The minimap takes no pointer itself: its frame does, and the minimap's handlers stay silent.
    EXPECT_EQ(input.hovered()->name(), "frame");
}

TEST_F(PointerFixture, APressOnTheViewKeepsItsMovesWhileHeldEvenOverThePanel)
{
    input.press({60, 100}, LeftButton, LeftButton);
    // This point is over the button, but the press began on the view, so the move still belongs to
    // the view. After the release the next move goes to what lies under the pointer and adds
    // nothing to the log.
    input.move({120, 230}, LeftButton);
    input.release({120, 230}, LeftButton, 0);
    input.move({121, 230}, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"down 1 60,100", "move 1 120,230"}));
    EXPECT_EQ(clicks, 0) << "releasing over a button that was not pressed is no click";
}

TEST_F(PointerFixture, AClickIsAPressAndAReleaseInsideWithTheLeftButton)
{
    click({120, 230});
    EXPECT_EQ(clicks, 1);

    // A click needs both ends on the button: here the release falls at (200,100), over the view,
    // and the count stays at 1.
    input.press({120, 230}, LeftButton, LeftButton);
    input.move({200, 100}, LeftButton);
    input.release({200, 100}, LeftButton, 0);
    EXPECT_EQ(clicks, 1) << "released outside";

    input.press({120, 230}, RightButton, RightButton);
    input.release({120, 230}, RightButton, 0);
    EXPECT_EQ(clicks, 1) << "right button";

    // A click flips the check box and leaves the focus on it; the second click flips it back.
    click({250, 220});
    EXPECT_TRUE(box->isChecked);
    EXPECT_EQ(input.focused(), box);
    click({250, 220});
    EXPECT_FALSE(box->isChecked);
}

TEST_F(PointerFixture, DraggingTheThumbFollowsThePointerAndReportsEveryChange)
{
    speed->setValue(0);
    const PointF start = speedThumbCentre();
    input.press(start, LeftButton, LeftButton);
    EXPECT_EQ(speed->value(), 0) << "grabbing the thumb does not move it";
    EXPECT_EQ(input.focused(), speed);

    // Down the slider is toward Max: the travel is 100 - 12 px for a range of 2.
    const float pxPerUnit = (100 - TrackBarGeometry::thumbLength) / 2;
    // One unit is (100 - 12) / 2 = 44 px, so 0.2 is 8.8 px down. Offsets count from the point
    // where the thumb was grabbed, not from the last move: the -0.5 further down is 22 px above
    // the start.
    input.move({start.X, start.Y + 0.2f * pxPerUnit}, LeftButton);
    // The pointer is now beside the slider, over a gap where an uncaptured move would reach the
    // view.
    input.move({start.X + 30, start.Y + 0.2f * pxPerUnit}, LeftButton); // sideways: no change, no report
    input.move({start.X, start.Y - 0.5f * pxPerUnit}, LeftButton);
    input.move({start.X, start.Y - 300}, LeftButton); // far beyond the top: Min
    input.release({start.X, start.Y - 300}, LeftButton, 0);
    input.move({start.X, start.Y}, 0); // released: no more dragging

    // Stops here on a wrong count, since the next lines index the vector. Of the four moves made
    // with the button held, three changed the value.
    ASSERT_EQ(tracked.size(), 3u);
    EXPECT_FLOAT_EQ(tracked[0], 0.2f);
    EXPECT_FLOAT_EQ(tracked[1], -0.5f);
    EXPECT_EQ(tracked[2], -1);
    EXPECT_EQ(speed->value(), -1);
    // Reported values lie on the slider's grid of 0.02: 0.2 is 10 steps and -0.5 is -25.
    for (float v : tracked)
        EXPECT_NEAR(v / 0.02f, std::nearbyint(v / 0.02f), 1e-6) << v;
    EXPECT_EQ(log, std::vector<std::string>{}) << "the drag reached the view";
}

TEST_F(PointerFixture, PressingTheTrackMovesTheThumbThere)
{
    speed->setValue(0);
    const RectF track = TrackBarGeometry(*speed, speed->absoluteRect()).track();
    // The bottom end of the track is Max on this vertical slider. The value jumps from 0 to 1 on
    // the press itself and is reported once, before the release.
    input.press({track.x + 1, track.y + track.height}, LeftButton, LeftButton);
    EXPECT_EQ(speed->value(), 1);
    EXPECT_EQ(tracked, std::vector<float>{1});
    input.release({track.x + 1, track.y + track.height}, LeftButton, 0);

    // The top end is Min. The release above has ended the first press, so this one starts afresh.
    input.press({track.x + 1, track.y}, LeftButton, LeftButton);
    EXPECT_EQ(speed->value(), -1);
}

TEST_F(PointerFixture, LosingTheWindowEndsTheDragWithoutAClick)
{
    input.press(speedThumbCentre(), LeftButton, LeftButton);
    input.cancel();
    // The button still counts as held, but the cancelled drag must not resume. Grabbing the thumb
    // reports nothing either, so tracked stays empty.
    input.move({20, 0}, LeftButton);
    EXPECT_TRUE(tracked.empty());
    EXPECT_EQ(input.captured(), nullptr);

    input.press({120, 230}, LeftButton, LeftButton);
    input.cancel();
    // Press and release share one point, which would make a click had cancel not dropped the
    // press.
    input.release({120, 230}, LeftButton, 0);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerFixture, ErrorsInHandlersGoToTheFormAndTheRoutingGoesOn)
{
    // Both handlers throw while an event is being routed, and the form queues the exception texts
    // in the order they came. The later click on the box shows that the failed one left no press
    // hanging.
    button->onClick = [] { throw EFCreateError("Cannot create file \"/x\". Permission denied"); };
    view->onMouseWheel = [](int) { throw std::runtime_error("wheel failed"); };
    click({120, 230});
    input.wheel({80, 100}, 120);
    click({250, 220});
    EXPECT_EQ(form.messages(),
              (std::vector<std::string>{"Cannot create file \"/x\". Permission denied", "wheel failed"}));
    EXPECT_TRUE(box->isChecked);
}

TEST_F(PointerFixture, HiddenControlsTakeNothing)
{
    // With the button hidden, the press falls through the panel to the view behind it, at the same
    // coordinates.
    button->visible = false;
    click({120, 230});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"down 1 120,230"}));
}
