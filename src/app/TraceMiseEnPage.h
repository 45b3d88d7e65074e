// Layout tracing for the end-to-end tests: with TIDEWICK_TRACE_LAYOUT set, every named control's place in the
// window is written to standard error after each frame whose layout differs from the last one written.
#pragma once

#include "engine/ui/Control.h"
#include "engine/window/Application.h"

#include <string>

namespace tracemiseenpage {

// One line "layout <name> <x> <y> <width> <height>" per named control, the root first, then its controls in
// drawing order, in window coordinates.
std::string miseEnPage(const engine::ui::Control& racine);

// The hook to pass to the application's run, empty when tracing is off.
engine::window::Application::FrameHook apresMiseEnPage(const engine::ui::Control& racine);

} // namespace tracemiseenpage
