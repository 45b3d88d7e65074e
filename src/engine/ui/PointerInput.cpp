// Pointer routing over a form's control tree.
#include "engine/ui/PointerInput.h"

#include "engine/ui/TrackBarGeometry.h"

namespace engine::ui {

namespace {

// Routes pointer events to the controls of a form. Each event first finds the control under the
// pointer by walking the tree; a press captures that control, and moves and releases then go to it
// until no button is held. Viewports receive local coordinates, track bars are dragged, and check
// boxes toggle on a click. The form itself is never a hit, so a point over no control gives null.
// Handlers run through guarded, which hands their exceptions to the form.
Control* topmostIn(Control& parent, float originX, float originY, PointF p)
{
    // Children are tried from last to first, so of two overlapping siblings the later one wins.
    for (std::size_t i = parent.childrenCount(); i-- > 0;) {
        auto* c = dynamic_cast<Control*>(parent.child(i));
        if (!c || !c->visible)
            continue;
        const float x = originX + c->bounds.x, y = originY + c->bounds.y;
        // Descendants are asked before the control itself, and even if it has hitTest off or does
        // not contain the point.
        if (Control* inner = topmostIn(*c, x, y, p))
            return inner;
        if (c->hitTest && RectF{x, y, c->bounds.width, c->bounds.height}.contains(p.X, p.Y))
            return c;
    }
    return nullptr;
}

PointF localTo(const Control& c, PointF p)
{
    const RectF r = c.absoluteRect();
    return {p.X - r.x, p.Y - r.y};
}

} // namespace

Control* controlAt(Form& form, PointF p)
{
    return topmostIn(form, 0, 0, p);
}

void PointerInput::press(PointF p, MouseButton button, int buttons)
{
    hovered_ = controlAt(form_, p);
    // A further button pressed during a capture goes to the captured control, wherever the pointer
    // is.
    if (!captured_) {
        captured_ = hovered_;
        leftPressed_ = false;
    }
    Control* target = captured_;
    if (button == LeftButton) {
        leftPressed_ = true;
        focused_ = dynamic_cast<TrackBar*>(target) || dynamic_cast<CheckBox*>(target) ? target : nullptr;
    }
    if (auto* view = dynamic_cast<Viewport3D*>(target); view && view->onMouseDown) {
        const PointF local = localTo(*view, p);
        guarded(form_, [&] { view->onMouseDown(buttons, local.X, local.Y); });
    }
    if (auto* bar = dynamic_cast<TrackBar*>(target); bar && button == LeftButton) {
        const TrackBarGeometry g(*bar, bar->absoluteRect());
        const RectF thumb = g.thumb();
        dragged_ = bar;
        // Grabbing the thumb keeps the pointer's distance from its start: pressed at 37 with the
        // thumb at 30, grab_ is 7, and moving to 50 puts the thumb at 43. A press beside the thumb
        // centres it on the pointer.
        grab_ = thumb.contains(p.X, p.Y) ? g.along(p) - g.thumbStart() : TrackBarGeometry::thumbLength / 2;
        dragTo(p);
    }
}

void PointerInput::move(PointF p, int buttons)
{
    hovered_ = controlAt(form_, p);
    if (dragged_)
        dragTo(p);
    Control* target = captured_ ? captured_ : hovered_;
    if (auto* view = dynamic_cast<Viewport3D*>(target); view && view->onMouseMove) {
        const PointF local = localTo(*view, p);
        guarded(form_, [&] { view->onMouseMove(buttons, local.X, local.Y); });
    }
}

void PointerInput::release(PointF p, MouseButton button, int buttons)
{
    hovered_ = controlAt(form_, p);
    if (!captured_)
        return;
    if (button == LeftButton) {
        dragged_ = nullptr;
        Control* clicked = captured_;
        // A click needs the left button pressed during this capture and released inside the same
        // control.
        const bool isClick = leftPressed_ && clicked->absoluteRect().contains(p.X, p.Y);
        leftPressed_ = false;
        if (isClick) {
            // Toggled before onClick, so the handler sees the new state.
            if (auto* box = dynamic_cast<CheckBox*>(clicked))
                box->isChecked = !box->isChecked;
            if (clicked->onClick)
                guarded(form_, [&] { clicked->onClick(); });
        }
    }
    if (buttons == 0)
        captured_ = nullptr;
}

void PointerInput::wheel(PointF p, int delta)
{
    hovered_ = controlAt(form_, p);
    if (auto* view = dynamic_cast<Viewport3D*>(hovered_); view && view->onMouseWheel)
        guarded(form_, [&] { view->onMouseWheel(delta); });
}

// Ends a capture and drag without a click; hover and focus stay.
void PointerInput::cancel()
{
    captured_ = nullptr;
    dragged_ = nullptr;
    leftPressed_ = false;
}

void PointerInput::dragTo(PointF p)
{
    TrackBar* bar = dragged_;
    const TrackBarGeometry g(*bar, bar->absoluteRect());
    const float before = bar->value();
    bar->setValue(g.valueAtThumbStart(g.along(p) - grab_));
    // Compared after setValue has clamped and snapped, so movement within one step fires nothing.
    if (bar->value() != before && bar->onTracking)
        guarded(form_, [&] { bar->onTracking(); });
}

} // namespace engine::ui
