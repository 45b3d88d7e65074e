// The window's own framebuffer: the target of the final pass, where a full-window 3D view is copied and the
// 2D layer drawn; and its back buffer read into a bitmap.
#pragma once

#include "engine/image/Bitmap.h"
#include "engine/render/detail/GlObjects.h"
#include "engine/render/detail/ShaderProgram.h"

namespace engine::render {

class ScreenPass {
public:
    // Needs the window's GL context current.
    ScreenPass();

    // Makes the window's framebuffer the target over its whole pixel size and clears it to opaque black, so
    // the pass relies on nothing an offscreen pass left bound.
    void begin(int pixelWidth, int pixelHeight);
    // Copies a rendered picture (a GL texture with rows bottom-up, as the renderer returns it) onto the pixel
    // rectangle (x, y) w x h of the window, counted from the top-left corner, texel for pixel, or stretched
    // (linearly) when the sizes differ (a view larger than the GL can draw has a smaller picture). It draws one
    // unblended triangle with a program of its own: a framebuffer blit would cost the software rasteriser a
    // shader compiled afresh at every start (52 to 82 ms of the first frame), which its cache of our programs
    // spares.
    void copy(unsigned texture, int x, int y, int width, int height);
    // The GL row (counted from the bottom) of the lowest pixel of a rectangle `height` high whose top is at window
    // row `y` (counted from the top).
    int bottomOf(int y, int height) const { return pixelHeight_ - y - height; }
    // Whether the window got the depth buffer that the edge filter needs to draw straight onto it.
    bool hasDepth() const { return hasDepth_; }

private:
    gl::ShaderProgram program_;
    gl::VertexArray noVertices_;
    gl::Sampler nearest_, linear_;
    bool hasDepth_;
    int pixelHeight_ = 0;
};

// The window's back buffer as drawn so far in this frame, top row first, alpha 255. Needs the window's GL
// context current (call it between drawing and swapping, e.g. from the application's frame hook).
image::Bitmap readScreen(int pixelWidth, int pixelHeight);

} // namespace engine::render
