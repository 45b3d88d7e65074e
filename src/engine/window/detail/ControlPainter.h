// Draws a form's 2D controls with Dear ImGui draw lists, in tree order, each at its absolute opacity.
#pragma once

#include "engine/render/TextureCache.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Form.h"
#include "engine/ui/Viewport3D.h"
#include "engine/window/detail/FontSet.h"
#include "engine/window/detail/TintCache.h"

#include <imgui.h>

#include <unordered_map>

namespace engine::window {

// The dark style's colours.
namespace style {
constexpr AlphaColor labelText = 0xFFE0E0E0;
constexpr AlphaColor checkBoxText = 0xFFFFFFFF;
constexpr AlphaColor trackLight = 0xFF606060;
constexpr AlphaColor trackDark = 0xFF303030;
constexpr AlphaColor thumbLight = 0xFFF4BB40;
constexpr AlphaColor thumbDark = 0xFF674704;
constexpr AlphaColor focusGlow = 0xFFF69E2D;
constexpr AlphaColor checkMark = 0xFFF5AB28;
} // namespace style

class ControlPainter {
public:
    ControlPainter(render::TextureCache& textures, const FontSet& fonts) : textures_(textures), fonts_(fonts) {}

    // The picture a 3D view rendered this frame: a GL texture with rows bottom-up, and the view's size in pixels
    // (the picture's own, unless the view is larger than the GL can draw).
    struct ViewPicture {
        unsigned texture = 0;
        int width = 0, height = 0;
    };
    struct Frame {
        float displayScale = 1;
        const ui::Control* focused = nullptr;
        const std::unordered_map<const ui::Viewport3D*, ViewPicture>* views = nullptr;
        // A view whose picture is on screen already, copied there before the 2D pass.
        const ui::Viewport3D* copied = nullptr;
    };

    void paint(ImDrawList& list, const ui::Form& form, const Frame& frame);

private:
    void paintTree(ImDrawList& list, const ui::Control& c, ImVec2 origin, float opacity, const Frame& frame);
    void paintRoundRect(ImDrawList& list, const ui::RoundRect& c, ImVec2 p0, ImVec2 p1, float opacity);
    void paintRectangle(ImDrawList& list, const ui::Rectangle& c, ImVec2 p0, ImVec2 p1, float opacity);
    void paintLabel(ImDrawList& list, const ui::Label& c, ImVec2 p0, ImVec2 p1, float opacity);
    void paintImage(ImDrawList& list, const ui::Image& c, ImVec2 p0, ImVec2 p1, float opacity, float scale);
    void paintTrackBar(ImDrawList& list, const ui::TrackBar& c, ImVec2 p0, ImVec2 p1, float opacity, bool focused);
    void paintCheckBox(ImDrawList& list, const ui::CheckBox& c, ImVec2 p0, ImVec2 p1, float opacity, bool focused);
    void paintView(ImDrawList& list, const ui::Viewport3D& c, ImVec2 p0, ImVec2 p1, float opacity, const Frame& frame);
    ImTextureID texture(const image::Bitmap& bitmap);

    render::TextureCache& textures_;
    const FontSet& fonts_;
    TintCache tints_;
};

} // namespace engine::window
