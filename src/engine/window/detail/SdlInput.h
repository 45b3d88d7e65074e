// The SDL back end of the window's input: turns one SDL event into calls on the engine's side, and nothing more.
#pragma once

#include "engine/core/Point3D.h"
#include "engine/ui/Viewport3D.h"

#include <SDL_events.h>

namespace engine::window {

// What the window's input means to the engine. Points are in the window's client area.
class InputSink {
public:
    virtual ~InputSink() = default;

    virtual void closeRequested() = 0;
    virtual void resized() = 0;
    // The window lost the keyboard.
    virtual void focusLost() = 0;
    virtual void pointerLeft() = 0;
    // `key` is a key code (see ui/KeyCode.h).
    virtual void keyDown(int key) = 0;
    virtual void buttonChanged(PointF at, ui::MouseButton button, bool down) = 0;
    // `buttons` is the mask of MouseButton values held.
    virtual void pointerMoved(PointF at, int buttons) = 0;
    // `delta` is 120 per notch, positive away from the user, whatever way the system turns the wheel.
    virtual void wheelTurned(PointF at, int delta) = 0;
};

// Calls `sink` for the event, or nothing for an event the engine does not use. The mouse events that SDL makes
// up from touches are left out: the touch itself is not an input of the engine.
void translateEvent(const SDL_Event& event, InputSink& sink);

} // namespace engine::window
