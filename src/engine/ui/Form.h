// A form: the window's client area as the root control, its caption and icon, key handler, animation clock and
// timers.
#pragma once

#include "engine/anim/AnimationClock.h"
#include "engine/anim/Timer.h"
#include "engine/image/Bitmap.h"
#include "engine/ui/Control.h"
#include "engine/ui/KeyCode.h"

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine::ui {

class Form : public Control {
public:
    using Control::Control;
    // The controls and scene go first: their animations leave the form's clock as they are freed.
    ~Form() override;

    std::string caption;
    // The picture the window shows as its own, for the title bar and the task switcher; none when empty.
    image::Bitmap icon;
    // The form's own size as the platform reports it (the window's), besides the client area in `bounds`.
    int width = 0;
    int height = 0;

    anim::AnimationClock animationClock;
    std::vector<anim::Timer*> timers;
    // Every key press, auto-repeat included, whatever control holds the focus, by its code (see KeyCode.h).
    std::function<void(int keyCode)> onKeyDown;

    // The standard handling of an error raised in an event handler: the message is written to standard error
    // and queued for the window to show; the program runs on.
    void handleException(const std::exception& error);
    std::vector<std::string>& messages() { return messages_; }

    // Asks the event loop to end after the current turn, as closing the window does.
    void close() { closeRequested_ = true; }
    // Whether close() was called since the last call; the event loop reads and clears it.
    bool takeCloseRequest() { return std::exchange(closeRequested_, false); }

private:
    std::vector<std::string> messages_;
    bool closeRequested_ = false;
};

// Runs a handler under the form's standard error handling.
template <class F>
void guarded(Form& form, F&& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        form.handleException(error);
    }
}

} // namespace engine::ui
