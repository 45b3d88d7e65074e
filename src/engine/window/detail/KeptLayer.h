// The 2D pass's controls that change seldom, kept as a picture from frame to frame.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/detail/OverlayLayer.h"
#include "engine/window/detail/ControlPainter.h"

#include <imgui.h>

#include <vector>

namespace engine::window {

// A translucent panel filled with a texture is the dearest part of the 2D pass for a software rasteriser, about a
// tenth of a frame. Its controls (ControlPainter::Lists::kept) are drawn into an overlay layer only when their draw
// list, the bitmaps it samples or the window's size differ from those the layer was drawn with, and the layer is laid
// over the window every frame, over the 3D view under them (by the edge filter's own passes where they draw that
// view) and before the live part of the 2D pass.
class KeptLayer {
public:
    // Needs Dear ImGui's context and the window's GL context current.
    KeptLayer();

    // The list to paint this frame's kept controls into, emptied (see startList).
    ImDrawList& beginFrame();
    // Draws the layer again if what it shows changed. `frame` is the frame's draw data, for its size and scale;
    // `bitmaps` the kept list's (ControlPainter::keptBitmaps). Binds its own framebuffer when it draws.
    void update(const ImDrawData& frame, const std::vector<BitmapUse>& bitmaps);
    // The layer and the window's pixels it covers, for the pass that puts a view on the window to lay it over
    // in the same draw (see Renderer::show).
    render::ShownOverlay shown() const;
    // Lays the layer over the window's framebuffer.
    void layOver(const render::ScreenPass& screen) const;

private:
    bool sameAsDrawn(const ImDrawData& frame, const std::vector<BitmapUse>& bitmaps) const;
    void keepCopy(const ImDrawData& frame, const std::vector<BitmapUse>& bitmaps);
    void draw(const ImDrawData& frame);

    ImDrawList list_;
    render::OverlayLayer layer_;
    // What the layer was last drawn from.
    std::vector<ImDrawVert> vertices_;
    std::vector<ImDrawIdx> indices_;
    std::vector<ImDrawCmd> commands_;
    std::vector<BitmapUse> bitmaps_;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    // The window's pixels the drawing covers.
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
    bool drawn_ = false;
};

} // namespace engine::window
