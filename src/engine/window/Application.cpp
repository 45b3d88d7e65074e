// The application: one event loop over one form.
#include "engine/window/Application.h"

#include "engine/window/detail/EventLoop.h"

namespace engine::window {

int Application::run(ui::Form& form, const FrameHook& afterDraw, render::Antialiasing antialiasing)
{
    EventLoop loop(form, afterDraw, antialiasing);
    return loop.run();
}

} // namespace engine::window
