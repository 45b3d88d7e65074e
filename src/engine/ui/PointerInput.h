// Routes the pointer over a form: the control under it takes presses, drags and the wheel, and a 3D view
// hands them to its handlers. Track bars follow a drag, check boxes toggle and OnClick fires on a click.
#pragma once

#include "engine/core/Point3D.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Form.h"
#include "engine/ui/Viewport3D.h"

namespace engine::ui {

// The topmost visible control under a point of the form's client area that takes the pointer (hitTest),
// in drawing order: later siblings and children lie over earlier ones. Null over nothing.
Control* controlAt(Form& form, PointF p);

class PointerInput {
public:
    explicit PointerInput(Form& form) : form_(form) {}

    // Points are in the form's client area; `buttons` is the mask of MouseButton values held after the event.
    void press(PointF p, MouseButton button, int buttons);
    void move(PointF p, int buttons);
    void release(PointF p, MouseButton button, int buttons);
    void wheel(PointF p, int delta);
    // The window lost the pointer or the keyboard: ends a drag and forgets the press, without a click.
    void cancel();
    // The pointer left the window: nothing is under it any more.
    void leave() { hovered_ = nullptr; }

    // The control under the pointer since the last event, whose hint and pointer shape apply.
    Control* hovered() const { return hovered_; }
    // The track bar or check box pressed last, drawn with the focus glow.
    Control* focused() const { return focused_; }
    // The control that took the press in progress: it gets every move until the last button is released.
    Control* captured() const { return captured_; }

private:
    void dragTo(PointF p);

    Form& form_;
    Control* hovered_ = nullptr;
    Control* focused_ = nullptr;
    Control* captured_ = nullptr;
    TrackBar* dragged_ = nullptr;
    float grab_ = 0; // where the pointer holds the thumb, from the thumb's start
    bool leftPressed_ = false;
};

} // namespace engine::ui
