// SDL's events as the engine receives them, built by hand so that no X server is needed: the buttons, the wheel
// and its direction, the mouse events SDL makes up from touches, the key codes and the window's own events.
#include "engine/window/detail/SdlInput.h"

#include "engine/ui/Form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::PointF;
using engine::window::translateEvent;

namespace {

// Writes down every call, one line each.
class Recorder : public engine::window::InputSink {
public:
    // Calls are kept in the order they arrive. An empty list is a result too: it means the event
    // was dropped without telling the sink anything.
    std::vector<std::string> calls;

    void closeRequested() override { calls.push_back("close"); }
    void resized() override { calls.push_back("resized"); }
    void focusLost() override { calls.push_back("focus lost"); }
    void pointerLeft() override { calls.push_back("pointer left"); }
    void keyDown(int key) override { calls.push_back("key " + std::to_string(key)); }
    void buttonChanged(PointF at, engine::ui::MouseButton button, bool down) override
    {
        // The button goes into the text as its plain number, which relies on MouseButton
        // converting to an integer by itself; a scoped enum would not compile here.
        calls.push_back("button " + std::to_string(button) + (down ? " down" : " up") + " at " + where(at));
    }
    void pointerMoved(PointF at, int buttons) override
    {
        // Here the number is a set of buttons added together, so two held at once show as one sum.
        calls.push_back("move to " + where(at) + " holding " + std::to_string(buttons));
    }
    void wheelTurned(PointF at, int delta) override
    {
        calls.push_back("wheel " + std::to_string(delta) + " at " + where(at));
    }

private:
    // The casts cut off any fraction, so the tests compare whole pixels only: 70.9 would read as
    // 70.
    static std::string where(PointF p) { return std::to_string(int(p.X)) + "," + std::to_string(int(p.Y)); }
};

std::vector<std::string> callsFor(const SDL_Event& event)
{
    // Each event gets a fresh recorder, so no call can leak from one case into the next.
    Recorder recorder;
    translateEvent(event, recorder);
    return recorder.calls;
}

// The parameter "which" is the button, while SDL's field of that name is the device that sent the
// event. Passing SDL_TOUCH_MOUSEID as the device marks the press as made up from a touch.
SDL_Event button(Uint32 type, Uint8 which, Uint32 mouse = 0)
{
    SDL_Event e{};
    e.button.type = type;
    e.button.which = mouse;
    e.button.button = which;
    e.button.x = 70;
    e.button.y = 250;
    return e;
}

SDL_Event wheel(Sint32 x, Sint32 y, Uint32 direction, Uint32 mouse = 0)
{
    SDL_Event e{};
    e.wheel.type = SDL_MOUSEWHEEL;
    e.wheel.which = mouse;
    e.wheel.x = x;
    e.wheel.y = y;
    e.wheel.direction = direction;
    // The pointer's place travels in the wheel event itself, so no earlier move has to be sent
    // first.
    e.wheel.mouseX = 200;
    e.wheel.mouseY = 100;
    return e;
}

// The state is a mask built from SDL's BUTTON_*MASK values, not a button number as in a press.
SDL_Event motion(Uint32 state, Uint32 mouse = 0)
{
    SDL_Event e{};
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.which = mouse;
    e.motion.state = state;
    e.motion.x = 12;
    e.motion.y = 34;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode)
{
    SDL_Event e{};
    e.key.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    return e;
}

SDL_Event window(Uint8 what)
{
    SDL_Event e{};
    e.window.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// The event is held by value, so a case can be built from a temporary or from a local that is
// filled in beforehand.
struct Case {
    const char* name;
    SDL_Event event;
    std::vector<std::string> calls;
};

void expectCalls(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        // The trace adds the case's name to a failure, and EXPECT_EQ lets the remaining cases run
        // after one fails.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(callsFor(c.event), c.calls);
    }
}

} // namespace

TEST(SdlInput, ButtonsOfTheMouseArePressedAndReleasedWhereTheEventSays)
{
    // The numbers differ between the two sides: SDL counts middle as 2 and right as 3, while the
    // engine is expected to report right as 2 and middle as 4.
    expectCalls({
        {"left down", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), {"button 1 down at 70,250"}},
        {"left up", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), {"button 1 up at 70,250"}},
        {"right down", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), {"button 2 down at 70,250"}},
        {"middle up", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE), {"button 4 up at 70,250"}},
        {"a side button, which the engine has no name for", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1), {}},
        {"a press made up from a touch", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), {}},
        {"a release made up from a touch", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), {}},
    });
}

TEST(SdlInput, TheWheelTurnsByNotchesAwayFromTheUserWhereThePointerWas)
{
    // One notch is worth 120, so two towards the user give -2 * 120 = -240. A flipped direction
    // changes the sign: 1 becomes -120.
    expectCalls({
        {"one notch away", wheel(0, 1, SDL_MOUSEWHEEL_NORMAL), {"wheel 120 at 200,100"}},
        {"two notches towards", wheel(0, -2, SDL_MOUSEWHEEL_NORMAL), {"wheel -240 at 200,100"}},
        {"a flipped wheel's notch up is one towards", wheel(0, 1, SDL_MOUSEWHEEL_FLIPPED), {"wheel -120 at 200,100"}},
        {"a flipped wheel's notch down is one away", wheel(0, -1, SDL_MOUSEWHEEL_FLIPPED), {"wheel 120 at 200,100"}},
        {"a sideways turn alone", wheel(1, 0, SDL_MOUSEWHEEL_NORMAL), {}},
        {"a turn made up from a touch", wheel(0, 1, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID), {}},
    });
}

TEST(SdlInput, MovesCarryTheButtonsHeld)
{
    // Right and middle together give 2 + 4 = 6. A side button's bit is left out but the move is
    // still reported, whereas pressing that button reports nothing.
    expectCalls({
        {"no button", motion(0), {"move to 12,34 holding 0"}},
        {"left", motion(SDL_BUTTON_LMASK), {"move to 12,34 holding 1"}},
        {"right and middle", motion(SDL_BUTTON_RMASK | SDL_BUTTON_MMASK), {"move to 12,34 holding 6"}},
        {"a side button only", motion(SDL_BUTTON_X1MASK), {"move to 12,34 holding 0"}},
        {"a move made up from a touch", motion(SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID), {}},
    });
}

TEST(SdlInput, KeyPressesBecomeVirtualKeyCodes)
{
    using namespace engine::ui;
    // Letters arrive as lower case, so SDLK_a, 97, must come out as 65, while the digit 5 keeps
    // its 53. F1 has no character, and its code is 256 plus scancode 58, which makes 314.
    expectCalls({
        {"Escape", key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), {"key " + std::to_string(KeyEscape)}},
        {"Left", key(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT), {"key " + std::to_string(KeyLeft)}},
        {"Up", key(SDL_KEYDOWN, SDLK_UP, SDL_SCANCODE_UP), {"key " + std::to_string(KeyUp)}},
        {"Right", key(SDL_KEYDOWN, SDLK_RIGHT, SDL_SCANCODE_RIGHT), {"key " + std::to_string(KeyRight)}},
        {"Down", key(SDL_KEYDOWN, SDLK_DOWN, SDL_SCANCODE_DOWN), {"key " + std::to_string(KeyDown)}},
        {"a letter, as its capital", key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A), {"key 65"}},
        {"the last letter", key(SDL_KEYDOWN, SDLK_z, SDL_SCANCODE_Z), {"key 90"}},
        {"a digit", key(SDL_KEYDOWN, SDLK_5, SDL_SCANCODE_5), {"key 53"}},
        {"F1, by its scancode past 256", key(SDL_KEYDOWN, SDLK_F1, SDL_SCANCODE_F1), {"key 314"}},
        {"a release", key(SDL_KEYUP, SDLK_UP, SDL_SCANCODE_UP), {}},
    });
}

TEST(SdlInput, TheWindowsOwnEventsCloseResizeAndLoseThePointer)
{
    // Quit carries nothing but its type, so it needs no builder. It must end in the same call as
    // the close button.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    expectCalls({
        {"quit", quit, {"close"}},
        {"the close button", window(SDL_WINDOWEVENT_CLOSE), {"close"}},
        {"a new size", window(SDL_WINDOWEVENT_SIZE_CHANGED), {"resized"}},
        {"the keyboard gone", window(SDL_WINDOWEVENT_FOCUS_LOST), {"focus lost"}},
        {"the pointer gone", window(SDL_WINDOWEVENT_LEAVE), {"pointer left"}},
        {"a move of the window", window(SDL_WINDOWEVENT_MOVED), {}},
        {"the keyboard back", window(SDL_WINDOWEVENT_FOCUS_GAINED), {}},
    });
}
