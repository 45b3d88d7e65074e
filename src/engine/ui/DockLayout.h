// The docking layout: places every aligned control along the edges of what its parent has left free.
#pragma once

#include "engine/ui/Control.h"

namespace engine::ui {

// Arranges the visible controls directly under `parent` inside the parent's size, then their own children,
// all the way down. Per parent, MostLeft controls are taken first, then Top, Bottom, Left and Right in tree
// order, each taking its size across the remaining area along its edge; Client controls share what remains.
// Margins stay free around every aligned control. A remaining area never gets a negative size: a parent too
// small for its edge controls leaves its Client controls 0 wide or high. Controls with no alignment keep
// their bounds.
void dockLayout(Control& parent);

} // namespace engine::ui
