// The window's own framebuffer: the target of the final 2D pass, and its back buffer read into a bitmap.
#pragma once

#include "engine/image/Bitmap.h"

namespace engine::render {

// Makes the window's framebuffer the target over its whole pixel size and clears it to opaque black, so the
// 2D pass relies on nothing an offscreen pass left bound.
void beginScreenPass(int pixelWidth, int pixelHeight);

// The window's back buffer as drawn so far in this frame, top row first, alpha 255. Needs the window's GL
// context current (call it between drawing and swapping, e.g. from the application's frame hook).
image::Bitmap readScreen(int pixelWidth, int pixelHeight);

} // namespace engine::render
