// Drawing of the 2D controls: shapes, texts, tinted images, sliders, check boxes and nested 3D views.
#include "engine/window/detail/ControlPainter.h"

#include "engine/ui/TrackBarGeometry.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <functional>
#include <optional>

namespace engine::window {

namespace {

// Scales the colour's own alpha by the opacity and rounds to the nearest step: 255 at 0.5 gives
// 128. The clamp keeps an opacity outside 0 to 1 from spilling into the other channels of the
// packed colour.
ImU32 colorOf(AlphaColor c, float opacity)
{
    const float alpha = std::clamp(alphaOf(c) * opacity, 0.0f, 255.0f);
    return IM_COL32(redOf(c), greenOf(c), blueOf(c), static_cast<int>(alpha + 0.5f));
}

// A rectangle filled with a gradient across it: from `first` at the top (or left) to `second` at the bottom
// (or right).
void gradientRect(ImDrawList& list, ImVec2 p0, ImVec2 p1, AlphaColor first, AlphaColor second, float opacity,
                  bool leftToRight, float rounding = 0)
{
    // Remembers where this rectangle's vertices begin, so that the shading recolours them and
    // nothing drawn earlier. The shading keeps each vertex's alpha, so the alpha of `first` holds
    // throughout and that of `second` has no effect.
    const int start = list.VtxBuffer.Size;
    list.AddRectFilled(p0, p1, colorOf(first, opacity), rounding);
    const ImVec2 to = leftToRight ? ImVec2(p1.x, p0.y) : ImVec2(p0.x, p1.y);
    ImGui::ShadeVertsLinearColorGradientKeepAlpha(&list, start, list.VtxBuffer.Size, p0, to, colorOf(first, opacity),
                                                  colorOf(second, opacity));
}

// Two outlines, 2 and 4 units outside the box, the outer at 35% of the opacity so that the glow
// fades outwards.
void glow(ImDrawList& list, ImVec2 p0, ImVec2 p1, float opacity)
{
    list.AddRect({p0.x - 2, p0.y - 2}, {p1.x + 2, p1.y + 2}, colorOf(style::focusGlow, opacity), 3, 0, 2);
    list.AddRect({p0.x - 4, p0.y - 4}, {p1.x + 4, p1.y + 4}, colorOf(style::focusGlow, opacity * 0.35f), 5, 0, 2);
}

} // namespace

std::optional<DrawnArea> drawnArea(const ImDrawList& list, int from)
{
    if (list.VtxBuffer.Size <= from)
        return std::nullopt;
    // Seeded with the first vertex rather than zeros, which would stretch the area to the window's
    // origin.
    DrawnArea area{list.VtxBuffer[from].pos, list.VtxBuffer[from].pos};
    for (int i = from; i < list.VtxBuffer.Size; ++i) {
        const ImVec2 p = list.VtxBuffer[i].pos;
        area.min = {std::min(area.min.x, p.x), std::min(area.min.y, p.y)};
        area.max = {std::max(area.max.x, p.x), std::max(area.max.y, p.y)};
    }
    return area;
}

// Compares drawings by a digest of their vertices: count, positions, texture coordinates and
// colours. A bitmap redrawn under the same texture leaves the digest as it was; the versions in
// keptBitmaps_ tell of that.
void ControlPainter::noteDrawing(const ui::Control& c, const ImDrawList& list, int from)
{
    std::size_t digest = std::size_t(list.VtxBuffer.Size - from);
    // The multiplication after each xor makes the order of the values count, so the same numbers
    // in other places give another digest.
    const auto mix = [&digest](std::size_t value) { digest = (digest ^ value) * 1099511628211ull; };
    for (int i = from; i < list.VtxBuffer.Size; ++i) {
        const ImDrawVert& v = list.VtxBuffer[i];
        for (const float f : {v.pos.x, v.pos.y, v.uv.x, v.uv.y})
            mix(std::hash<float>()(f));
        mix(v.col);
    }
    // A control seen for the first time is entered with its own digest and changedAt 0, so its
    // arrival does not count as a change. During the first 29 paints that 0 is still recent and
    // the control turns live at its second paint; one that appears at paint 100 stays in the kept
    // list.
    Drawing& drawing = drawings_.try_emplace(&c, Drawing{digest, 0, 0}).first->second;
    if (drawing.digest != digest)
        drawing = {digest, paints_, paints_};
    drawing.paintedAt = paints_;
}

ControlPainter::ControlPainter(render::TextureCache& textures, const FontSet& fonts)
    : textures_(textures), fonts_(fonts), trial_(ImGui::GetDrawListSharedData())
{
}

ImTextureID ControlPainter::texture(const image::Bitmap& bitmap)
{
    // Only real painting into the kept list sets keeping_, so neither the trial list nor the live
    // one adds entries here.
    if (keeping_)
        keptBitmaps_.push_back({&bitmap, bitmap.version()});
    return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(textures_.textureFor(bitmap)));
}

void ControlPainter::paint(const Lists& lists, const ui::Form& form, const Frame& frame)
{
    // Counted before anything is painted: the first paint is 1, and each control painted in this
    // pass gets this number as its paintedAt, which the clean-up at the end relies on.
    ++paints_;
    kept_ = &lists.kept;
    live_ = &lists.live;
    // Both lists describe a single paint. An area left from the previous one would push controls
    // into the live list for no reason.
    keptBitmaps_.clear();
    liveAreas_.clear();
    for (std::size_t i = 0; i < form.childrenCount(); ++i)
        if (auto* c = dynamic_cast<const ui::Control*>(form.child(i)))
            paintTree(*c, {form.bounds.x, form.bounds.y}, form.opacity, frame);
    // A control no longer painted (hidden, or gone and its address free for another) starts afresh when it is.
    std::erase_if(drawings_, [this](const auto& entry) { return entry.second.paintedAt != paints_; });
}

void ControlPainter::paintTree(const ui::Control& c, ImVec2 origin, float opacity, const Frame& frame)
{
    // Returning before the loop hides the whole subtree, whatever the children's own flags say.
    if (!c.visible)
        return;
    // Opacities multiply down the tree: a control at 0.5 on a form at 0.8 is drawn at 0.4, and its
    // children start from that.
    opacity *= c.opacity;
    const ImVec2 p0{origin.x + c.bounds.x, origin.y + c.bounds.y};
    const ImVec2 p1{p0.x + c.bounds.width, p0.y + c.bounds.height};
    // The parent goes before its children so that they lie over it. The order also matters to the
    // routing, which looks only at live areas painted earlier.
    paintRouted(c, p0, p1, opacity, frame);
    for (std::size_t i = 0; i < c.childrenCount(); ++i)
        if (auto* child = dynamic_cast<const ui::Control*>(c.child(i)))
            paintTree(*child, p0, opacity, frame);
}

void ControlPainter::paintRouted(const ui::Control& c, ImVec2 p0, ImVec2 p1, float opacity, const Frame& frame)
{
    if (auto* view = dynamic_cast<const ui::Viewport3D*>(&c)) {
        // A view without a picture draws nothing and leaves no live area, so controls over it can
        // stay in the kept list. Its children are still painted, by paintTree().
        if (const unsigned picture = pictureOf(*view, frame)) {
            paintView(*live_, picture, p0, p1, opacity);
            liveAreas_.push_back({p0, p1});
        }
        return;
    }
    const auto found = drawings_.find(&c);
    // A change noted at paint 100 makes the control live for paints 101 to 129; at 130 the
    // difference reaches kRestlessFrames and it may go back to the kept list.
    bool live = found != drawings_.end() && paints_ - found->second.changedAt < kRestlessFrames;
    // Text may run past its control's bounds and a focus glow lies outside them: only the drawing itself tells
    // whether a control overlaps a live one painted before it.
    if (!live && !liveAreas_.empty()) {
        // The trial list is reused for each control, so it has to be emptied first. The trial is
        // skipped when the control is live already or nothing live has been painted yet.
        startList(trial_);
        paintControl(trial_, c, p0, p1, opacity, frame);
        const std::optional<DrawnArea> drawn = drawnArea(trial_);
        live = drawn && overlapsLive(*drawn);
    }
    ImDrawList& list = live ? *live_ : *kept_;
    const int from = list.VtxBuffer.Size;
    keeping_ = !live;
    paintControl(list, c, p0, p1, opacity, frame);
    keeping_ = false;
    // A control that has just changed is live from the next paint on; the kept list, changed too, is drawn again.
    noteDrawing(c, list, from);
    // Live drawings become areas themselves, so the rule carries on up the stack: a still label
    // over a moving slider goes live too, or the slider, in the list drawn last, would cover it.
    if (live)
        if (const std::optional<DrawnArea> drawn = drawnArea(list, from))
            liveAreas_.push_back(*drawn);
}

bool ControlPainter::overlapsLive(const DrawnArea& area) const
{
    return std::any_of(liveAreas_.begin(), liveAreas_.end(), [&](const DrawnArea& live) {
        // The comparisons are strict, so areas that only share an edge do not overlap: 0 to 10 and
        // 10 to 20 may go to different lists.
        return area.min.x < live.max.x && live.min.x < area.max.x && area.min.y < live.max.y && live.min.y < area.max.y;
    });
}

void ControlPainter::paintControl(ImDrawList& list, const ui::Control& c, ImVec2 p0, ImVec2 p1, float opacity,
                                  const Frame& frame)
{
    // A control of none of these kinds draws nothing itself and serves only as a parent, its
    // children being painted by paintTree().
    if (auto* roundRect = dynamic_cast<const ui::RoundRect*>(&c))
        paintRoundRect(list, *roundRect, p0, p1, opacity);
    else if (auto* rectangle = dynamic_cast<const ui::Rectangle*>(&c))
        paintRectangle(list, *rectangle, p0, p1, opacity);
    else if (auto* label = dynamic_cast<const ui::Label*>(&c))
        paintLabel(list, *label, p0, p1, opacity);
    else if (auto* image = dynamic_cast<const ui::Image*>(&c))
        paintImage(list, *image, p0, p1, opacity, frame.displayScale);
    else if (auto* bar = dynamic_cast<const ui::TrackBar*>(&c))
        paintTrackBar(list, *bar, p0, p1, opacity, frame.focused == &c);
    else if (auto* box = dynamic_cast<const ui::CheckBox*>(&c))
        paintCheckBox(list, *box, p0, p1, opacity, frame.focused == &c);
}

unsigned ControlPainter::pictureOf(const ui::Viewport3D& c, const Frame& frame)
{
    // A picture copied to the screen beforehand is not drawn again; with 0 the view also adds no
    // live area, which leaves the controls over it free to be kept.
    if (!frame.views || frame.copied == &c)
        return 0;
    const auto it = frame.views->find(&c);
    return it == frame.views->end() ? 0 : it->second.texture;
}

void ControlPainter::paintView(ImDrawList& list, unsigned picture, ImVec2 p0, ImVec2 p1, float opacity)
{
    // The view's picture has its rows bottom-up, as GL renders them.
    list.AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(picture)), p0, p1, {0, 1}, {1, 0},
                  colorOf(0xFFFFFFFF, opacity));
}

void ControlPainter::paintRoundRect(ImDrawList& list, const ui::RoundRect& c, ImVec2 p0, ImVec2 p1, float opacity)
{
    // The outline lies inside the bounds, centred on the shape's edge.
    const float half = c.strokeThickness / 2;
    const ImVec2 a{p0.x + half, p0.y + half}, b{p1.x - half, p1.y - half};
    // A stroke as thick as the control leaves no shape, and nothing is drawn, the fill included.
    if (b.x <= a.x || b.y <= a.y)
        return;
    // Half the shorter side turns the ends into semicircles: bounds 100 by 40 with a stroke of 4
    // leave 96 by 36 and a radius of 18.
    const float rounding = std::min(b.x - a.x, b.y - a.y) / 2;
    if (!c.fillBitmap.isEmpty())
        list.AddImageRounded(texture(c.fillBitmap), a, b, {0, 0}, {1, 1}, colorOf(0xFFFFFFFF, opacity), rounding,
                             ImDrawFlags_RoundCornersAll);
    if (c.strokeThickness <= 0)
        return;
    const int start = list.VtxBuffer.Size;
    list.AddRect(a, b, colorOf(c.strokeBottom, opacity), rounding, ImDrawFlags_RoundCornersAll, c.strokeThickness);
    // Runs from the bottom edge up to match the order of the colours. The alpha stays that of
    // strokeBottom, with which the outline was drawn.
    ImGui::ShadeVertsLinearColorGradientKeepAlpha(&list, start, list.VtxBuffer.Size, {p0.x, p1.y}, {p0.x, p0.y},
                                                  colorOf(c.strokeBottom, opacity), colorOf(c.strokeTop, opacity));
}

void ControlPainter::paintRectangle(ImDrawList& list, const ui::Rectangle& c, ImVec2 p0, ImVec2 p1, float opacity)
{
    list.AddRectFilled(p0, p1, colorOf(c.fill, opacity));
    // Capped at half of either side so that opposite bands meet at most: a 10 by 6 rectangle with
    // a stroke of 5 gets bands of 3.
    const float t = std::min({c.strokeThickness, (p1.x - p0.x) / 2, (p1.y - p0.y) / 2});
    if (t <= 0)
        return;
    // The outline is solid and wholly inside the edge: four plain bands (an anti-aliased line would fade its
    // outer pixels), apart from one another so that none is blended twice at a corner.
    const ImU32 stroke = colorOf(c.stroke, opacity);
    list.AddRectFilled(p0, {p1.x, p0.y + t}, stroke);
    list.AddRectFilled({p0.x, p1.y - t}, p1, stroke);
    list.AddRectFilled({p0.x, p0.y + t}, {p0.x + t, p1.y - t}, stroke);
    list.AddRectFilled({p1.x - t, p0.y + t}, {p1.x, p1.y - t}, stroke);
}

void ControlPainter::paintLabel(ImDrawList& list, const ui::Label& c, ImVec2 p0, ImVec2 p1, float opacity)
{
    if (c.text.empty())
        return;
    const FontSet::Choice f = fonts_.choose(c.font);
    // Measured without a wrap width, so the text breaks only at its own newlines. Text wider than
    // the control is not cut: centred, it runs out equally on both sides.
    const ImVec2 size = f.font->CalcTextSizeA(f.size, FLT_MAX, 0, c.text.c_str());
    float x = p0.x;
    if (c.horizontalAlign == ui::TextAlign::Center)
        x = p0.x + (p1.x - p0.x - size.x) / 2;
    else if (c.horizontalAlign == ui::TextAlign::Trailing)
        x = p1.x - size.x;
    const float y = p0.y + (p1.y - p0.y - size.y) / 2;
    // A colour of 0 counts as unset and takes the style's.
    list.AddText(f.font, f.size, {x, y}, colorOf(c.color ? c.color : style::labelText, opacity), c.text.c_str());
}

void ControlPainter::paintImage(ImDrawList& list, const ui::Image& c, ImVec2 p0, ImVec2 p1, float opacity, float scale)
{
    const image::Bitmap* bitmap = c.bitmapForScale(scale);
    if (!bitmap || bitmap->isEmpty())
        return;
    // The tinted bitmap replaces the source from here on, so the fit uses its size and the kept
    // list notes its version.
    if (const ui::FillRGBEffect* effect = c.effect())
        bitmap = &tints_.tinted(c, *bitmap, effect->color);
    // Fitted inside the bounds with its aspect ratio kept, centred.
    const float w = p1.x - p0.x, h = p1.y - p0.y;
    // The smaller ratio makes both sides fit: a 200 by 100 bitmap in a 100 by 100 control is
    // scaled by 0.5 to 100 by 50, with 25 free above and below.
    const float fit = std::min(w / float(bitmap->width()), h / float(bitmap->height()));
    const float dw = float(bitmap->width()) * fit, dh = float(bitmap->height()) * fit;
    const ImVec2 a{p0.x + (w - dw) / 2, p0.y + (h - dh) / 2};
    list.AddImage(texture(*bitmap), a, {a.x + dw, a.y + dh}, {0, 0}, {1, 1}, colorOf(0xFFFFFFFF, opacity));
}

void ControlPainter::paintTrackBar(ImDrawList& list, const ui::TrackBar& c, ImVec2 p0, ImVec2 p1, float opacity,
                                   bool focused)
{
    // Given the absolute rectangle, the geometry answers in window coordinates that can be drawn
    // as they are.
    const ui::TrackBarGeometry g(c, {p0.x, p0.y, p1.x - p0.x, p1.y - p0.y});
    // The shading runs across the slider, thus left to right when the slider is vertical.
    const bool across = c.orientation == ui::Orientation::Vertical;
    const ui::RectF t = g.track();
    gradientRect(list, {t.x, t.y}, {t.x + t.width, t.y + t.height}, style::trackLight, style::trackDark, opacity,
                 across, 1);
    const ui::RectF th = g.thumb();
    const ImVec2 a{th.x, th.y}, b{th.x + th.width, th.y + th.height};
    if (focused)
        glow(list, a, b, opacity);
    gradientRect(list, a, b, style::thumbLight, style::thumbDark, opacity, across, 2);
    list.AddRect(a, b, colorOf(style::thumbDark, opacity), 2);
}

void ControlPainter::paintCheckBox(ImDrawList& list, const ui::CheckBox& c, ImVec2 p0, ImVec2 p1, float opacity,
                                   bool focused)
{
    // The box is 16 at most and shrinks with a lower control. In one 24 high it starts 4 below the
    // top.
    const float side = std::min(p1.y - p0.y, 16.0f);
    const ImVec2 a{p0.x + 1, p0.y + (p1.y - p0.y - side) / 2};
    const ImVec2 b{a.x + side, a.y + side};
    if (focused)
        glow(list, a, b, opacity);
    gradientRect(list, a, b, style::trackLight, style::trackDark, opacity, false, 2);
    list.AddRect(a, b, colorOf(0xFF202020, opacity), 2);
    if (c.isChecked) {
        // The mark's points are fractions of the side, so it shrinks with the box; only its line
        // width is fixed.
        const ImVec2 mark[] = {{a.x + side * 0.2f, a.y + side * 0.5f},
                               {a.x + side * 0.42f, a.y + side * 0.74f},
                               {a.x + side * 0.8f, a.y + side * 0.26f}};
        list.AddPolyline(mark, 3, colorOf(style::checkMark, opacity), 0, 2.5f);
    }
    if (c.text.empty())
        return;
    const FontSet::Choice f = fonts_.choose({});
    const ImVec2 size = f.font->CalcTextSizeA(f.size, FLT_MAX, 0, c.text.c_str());
    list.AddText(f.font, f.size, {b.x + 5, p0.y + (p1.y - p0.y - size.y) / 2}, colorOf(style::checkBoxText, opacity),
                 c.text.c_str());
}

void startList(ImDrawList& list)
{
    // The reset clears the texture and clip stacks, so both pushes must follow it. Text is drawn
    // with the list's current texture, which therefore has to be the font atlas's.
    list._ResetForNewFrame();
    list.PushTextureID(ImGui::GetIO().Fonts->TexID);
    list.PushClipRectFullScreen();
}

} // namespace engine::window
