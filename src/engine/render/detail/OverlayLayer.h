// A picture of 2D drawing kept from frame to frame and laid over the window.
#pragma once

#include "engine/render/Screen.h"
#include "engine/render/detail/GlObjects.h"
#include "engine/render/detail/ShaderProgram.h"

namespace engine::render {

// Drawn with the usual blending (colour weighted by its alpha, alpha added over what lies below) onto a transparent
// clear, the layer holds colours premultiplied by their alpha; laid over the window with the weights (1, 1 - alpha),
// it leaves what drawing the same straight onto the window leaves, to a step of rounding.
class OverlayLayer {
public:
    // Needs the window's GL context current.
    OverlayLayer();

    // Makes the layer, `pixelWidth` x `pixelHeight` (the window's size), the framebuffer drawn into, cleared
    // transparent.
    void beginDrawing(int pixelWidth, int pixelHeight);
    // Lays the layer over the window's framebuffer within the pixel rectangle (x, y) w x h counted from its
    // top-left corner, the part of the layer anything was drawn into. Leaves blending off.
    void layOver(const ScreenPass& screen, int x, int y, int width, int height) const;
    // The layer's texture, RGBA8 with rows bottom-up as the window's; 0 before it is first drawn.
    unsigned texture() const { return texture_.name(); }

private:
    gl::ShaderProgram program_;
    int place_ = -1;
    gl::VertexArray noVertices_;
    gl::Texture texture_;
    gl::Framebuffer framebuffer_;
    int width_ = 0, height_ = 0;
};

} // namespace engine::render
