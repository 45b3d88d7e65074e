// Runs a form in a desktop window: the event loop, the animation clock, the timers, the 3D views and the panel.
#pragma once

#include "engine/ui/Form.h"

namespace engine::window {

class Application {
public:
    // Opens the window with the form's caption and client size (form.bounds) and runs until it is closed.
    // Returns the process exit status (0).
    static int run(ui::Form& form);
};

} // namespace engine::window
