// Start-up tracing for measurements: with TIDEWICK_TRACE_STARTUP set, the time from the process's start to its
// first frame is written to standard error ("first frame after N ms"); with the value "exit" the program then ends.
#pragma once

#include "engine/ui/Form.h"
#include "engine/window/Application.h"

namespace tracedemarrage {

// The hook to pass to the application's run, empty when tracing is off.
engine::window::Application::FrameHook premiereImage(engine::ui::Form& forme);

} // namespace tracedemarrage
