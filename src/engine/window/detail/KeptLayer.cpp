// When the kept layer is drawn again, and drawing it with Dear ImGui's GL back end.
#include "engine/window/detail/KeptLayer.h"

#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>

namespace engine::window {

namespace {

// Caches a draw list as a picture and redraws it only when its input changes. Each frame,
// beginFrame hands out list_ to be painted, then update compares it with the copies kept from the
// last drawing and, if they differ, copies it anew and renders it into layer_. After that, shown
// or layOver gives the covered rectangle to the screen. The calls must come in this order, as
// update reads what was painted and the last two use the rectangle it leaves.
int pixelSize(float size, float scale)
{
    return int(std::lround(size * scale));
}

bool sameCommand(const ImDrawCmd& a, const ImDrawCmd& b)
{
    return a.ClipRect.x == b.ClipRect.x && a.ClipRect.y == b.ClipRect.y && a.ClipRect.z == b.ClipRect.z &&
           a.ClipRect.w == b.ClipRect.w && a.TextureId == b.TextureId && a.VtxOffset == b.VtxOffset &&
           a.IdxOffset == b.IdxOffset && a.ElemCount == b.ElemCount && a.UserCallback == b.UserCallback &&
           a.UserCallbackData == b.UserCallbackData;
}

bool sameVertex(const ImDrawVert& a, const ImDrawVert& b)
{
    return a.pos.x == b.pos.x && a.pos.y == b.pos.y && a.uv.x == b.uv.x && a.uv.y == b.uv.y && a.col == b.col;
}

template <class T, class Same>
bool sameItems(const ImVector<T>& now, const std::vector<T>& before, Same same)
{
    // The sizes are compared first because std::equal reads as many items from `before` as `now`
    // holds.
    return std::size_t(now.Size) == before.size() && std::equal(now.begin(), now.end(), before.begin(), same);
}

} // namespace

// The shared data belongs to the current Dear ImGui context, which must therefore exist before
// this object is made.
KeptLayer::KeptLayer() : list_(ImGui::GetDrawListSharedData()) {}

ImDrawList& KeptLayer::beginFrame()
{
    startList(list_);
    return list_;
}

void KeptLayer::update(const ImDrawData& frame, const std::vector<BitmapUse>& bitmaps)
{
    // ImDrawList can end in an empty command. Dear ImGui drops it from its own lists when
    // rendering, but this list is not among them.
    list_._PopUnusedDrawCmd();
    // Without drawn_, the first frame would be compared with copies that were never drawn.
    if (drawn_ && sameAsDrawn(frame, bitmaps))
        return;
    // The copy goes first because draw takes the pixel size it stores.
    keepCopy(frame, bitmaps);
    draw(frame);
}

bool KeptLayer::sameAsDrawn(const ImDrawData& frame, const std::vector<BitmapUse>& bitmaps) const
{
    // The cheap tests lead, so the lists are walked only when size and bitmaps are unchanged.
    return pixelSize(frame.DisplaySize.x, frame.FramebufferScale.x) == pixelWidth_ &&
           pixelSize(frame.DisplaySize.y, frame.FramebufferScale.y) == pixelHeight_ && bitmaps == bitmaps_ &&
           sameItems(list_.IdxBuffer, indices_, std::equal_to<>()) &&
           sameItems(list_.VtxBuffer, vertices_, sameVertex) && sameItems(list_.CmdBuffer, commands_, sameCommand);
}

void KeptLayer::keepCopy(const ImDrawData& frame, const std::vector<BitmapUse>& bitmaps)
{
    vertices_.assign(list_.VtxBuffer.begin(), list_.VtxBuffer.end());
    indices_.assign(list_.IdxBuffer.begin(), list_.IdxBuffer.end());
    commands_.assign(list_.CmdBuffer.begin(), list_.CmdBuffer.end());
    bitmaps_ = bitmaps;
    pixelWidth_ = pixelSize(frame.DisplaySize.x, frame.FramebufferScale.x);
    pixelHeight_ = pixelSize(frame.DisplaySize.y, frame.FramebufferScale.y);
}

void KeptLayer::draw(const ImDrawData& frame)
{
    // Set before the early return, so an empty list counts as drawn too and is not tried again
    // until something changes. Its rectangle stays zero, so the layer covers nothing.
    drawn_ = true;
    left_ = top_ = right_ = bottom_ = 0;
    const std::optional<DrawnArea> drawn = drawnArea(list_);
    if (!drawn || pixelWidth_ <= 0 || pixelHeight_ <= 0)
        return;
    const ImVec2 origin = frame.DisplayPos, scale = frame.FramebufferScale;
    // Edges round outwards to take in partly covered pixels: x from 10.3 to 20.2 at a scale of 1.5
    // is 15.45 to 30.3, so 15 to 31. Clamping keeps the rectangle inside the window.
    left_ = std::clamp(int(std::floor((drawn->min.x - origin.x) * scale.x)), 0, pixelWidth_);
    top_ = std::clamp(int(std::floor((drawn->min.y - origin.y) * scale.y)), 0, pixelHeight_);
    right_ = std::clamp(int(std::ceil((drawn->max.x - origin.x) * scale.x)), 0, pixelWidth_);
    bottom_ = std::clamp(int(std::ceil((drawn->max.y - origin.y) * scale.y)), 0, pixelHeight_);

    layer_.beginDrawing(pixelWidth_, pixelHeight_);
    // A shallow copy keeps the frame's position, size and scale while its lists are replaced by
    // the kept one. The local array suffices, as the back end reads it during the call.
    ImDrawData own = frame;
    ImDrawList* lists[] = {&list_};
    own.CmdLists = lists;
    own.CmdListsCount = 1;
    own.TotalVtxCount = list_.VtxBuffer.Size;
    own.TotalIdxCount = list_.IdxBuffer.Size;
    ImGui_ImplOpenGL3_RenderDrawData(&own);
}

render::ShownOverlay KeptLayer::shown() const
{
    return {&layer_, left_, top_, right_ - left_, bottom_ - top_};
}

void KeptLayer::layOver(const render::ScreenPass& screen) const
{
    layer_.layOver(screen, left_, top_, right_ - left_, bottom_ - top_);
}

} // namespace engine::window
