// SDL's events mapped to the engine's input calls.
#include "engine/window/detail/SdlInput.h"

#include "engine/window/detail/KeyCodes.h"

namespace engine::window {

namespace {

// Translates one SDL event into at most one call on an InputSink. translateEvent picks the case by
// type and passes window, button and wheel events to helpers that convert buttons, positions and
// wheel steps. Nothing is kept between events, and the sink is called before translateEvent
// returns. Events without a case are dropped.
int buttonOf(Uint8 sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return ui::LeftButton;
    case SDL_BUTTON_RIGHT:
        return ui::RightButton;
    case SDL_BUTTON_MIDDLE:
        return ui::MiddleButton;
    default:
        return 0;
    }
}

// Several buttons can be held at once, so each SDL bit is mapped on its own and the results are
// joined.
int buttonsOf(Uint32 sdlState)
{
    return (sdlState & SDL_BUTTON_LMASK ? ui::LeftButton : 0) | (sdlState & SDL_BUTTON_RMASK ? ui::RightButton : 0) |
           (sdlState & SDL_BUTTON_MMASK ? ui::MiddleButton : 0);
}

void translateWindowEvent(const SDL_WindowEvent& event, InputSink& sink)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        sink.closeRequested();
        break;
    // SDL sends this event for size changes made by the program as well as by the user.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        sink.resized();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        sink.focusLost();
        break;
    case SDL_WINDOWEVENT_LEAVE:
        sink.pointerLeft();
        break;
    default:
        break;
    }
}

void translateButton(const SDL_MouseButtonEvent& event, InputSink& sink)
{
    // A button without an engine counterpart, such as a side button, maps to 0 and makes no call.
    if (const int button = buttonOf(event.button))
        sink.buttonChanged({float(event.x), float(event.y)}, static_cast<ui::MouseButton>(button),
                           event.type == SDL_MOUSEBUTTONDOWN);
}

void translateWheel(const SDL_MouseWheelEvent& event, InputSink& sink)
{
    // Flipped scrolling reports the opposite sign, which is undone here: -2 flipped becomes 2
    // notches, a delta of 240. A purely horizontal turn has y at 0 and makes no call.
    const int notches = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y;
    // Where the pointer was when the wheel turned: after a slow frame the queue may already hold moves that
    // took it elsewhere.
    if (notches != 0)
        sink.wheelTurned({float(event.mouseX), float(event.mouseY)}, notches * 120);
}

} // namespace

void translateEvent(const SDL_Event& event, InputSink& sink)
{
    switch (event.type) {
    // SDL can send this as well as the window's own close event, so the sink must accept a second
    // close request.
    case SDL_QUIT:
        sink.closeRequested();
        break;
    case SDL_WINDOWEVENT:
        translateWindowEvent(event.window, sink);
        break;
    case SDL_KEYDOWN:
        // SDL repeats this event while a key is held, so the sink gets repeated calls for one
        // press.
        sink.keyDown(virtualKeyCode(event.key.keysym));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL also makes mouse events out of touches and marks them with this id; button, motion
        // and wheel events so marked are ignored.
        if (event.button.which != SDL_TOUCH_MOUSEID)
            translateButton(event.button, sink);
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            sink.pointerMoved({float(event.motion.x), float(event.motion.y)}, buttonsOf(event.motion.state));
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID)
            translateWheel(event.wheel, sink);
        break;
    default:
        break;
    }
}

} // namespace engine::window
