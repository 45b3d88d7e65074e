// Runs a form in a desktop window: the event loop, the animation clock, the timers, the 3D views and the panel.
#pragma once

#include "engine/render/Antialiasing.h"
#include "engine/ui/Form.h"

#include <cstdint>
#include <functional>

namespace engine::window {

class Application {
public:
    // A frame drawn into the window's back buffer and not yet shown.
    struct Frame {
        std::uint64_t index = 0; // frames drawn in this run, from 1
        int pixelWidth = 0;      // the window's framebuffer
        int pixelHeight = 0;
    };
    using FrameHook = std::function<void(const Frame&)>;

    // Opens the window with the form's caption and client size (form.bounds; a side left at 0 opens at 640 x 480)
    // and runs until the window is closed or a handler calls form.close(). Returns the process exit status (0).
    // `afterDraw`, when given, runs after each frame is drawn and before it is shown: render::readScreen() then
    // reads the frame.
    // `antialiasing` forces the 3D views' way of smoothing edges, for tests and measurements.
    static int run(ui::Form& form, const FrameHook& afterDraw = {},
                   render::Antialiasing antialiasing = render::Antialiasing::ByRenderer);
};

} // namespace engine::window
