// Draws a form's 2D controls with Dear ImGui draw lists, in tree order, each at its absolute opacity.
#pragma once

#include "engine/render/TextureCache.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Form.h"
#include "engine/ui/Viewport3D.h"
#include "engine/window/detail/FontSet.h"
#include "engine/window/detail/TintCache.h"

#include <imgui.h>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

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

// A bitmap a draw list samples, at the version painted: a bitmap drawn anew keeps its texture's name.
struct BitmapUse {
    const image::Bitmap* bitmap = nullptr;
    std::uint64_t version = 0;

    bool operator==(const BitmapUse&) const = default;
};

// Where a draw list's drawing lies, in window coordinates.
struct DrawnArea {
    ImVec2 min, max;
};

// The drawing in `list` from its vertex `from` on, or nothing when there is none.
std::optional<DrawnArea> drawnArea(const ImDrawList& list, int from = 0);

class ControlPainter {
public:
    // Needs Dear ImGui's context.
    ControlPainter(render::TextureCache& textures, const FontSet& fonts);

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

    // Where the controls go. The 3D views' pictures change every frame and go to `live`, and so do the controls
    // whose drawing changed within the last kRestlessFrames paints (a clock, a slider being dragged) and any control
    // that overlaps one of those painted before it, to stay above it; the others, which change seldom (a panel, its
    // labels and buttons), go to `kept`, which is drawn first. Each list is ready to paint into (emptied, with the font
    // atlas's texture and the full-screen clip pushed).
    struct Lists {
        ImDrawList& kept;
        ImDrawList& live;
    };

    static constexpr std::uint64_t kRestlessFrames = 30;

    void paint(const Lists& lists, const ui::Form& form, const Frame& frame);
    // The bitmaps the last paint's kept list samples, in order.
    const std::vector<BitmapUse>& keptBitmaps() const { return keptBitmaps_; }

private:
    void paintTree(const ui::Control& c, ImVec2 origin, float opacity, const Frame& frame);
    // Paints `c` into the list it belongs to (see Lists).
    void paintRouted(const ui::Control& c, ImVec2 p0, ImVec2 p1, float opacity, const Frame& frame);
    void paintControl(ImDrawList& list, const ui::Control& c, ImVec2 p0, ImVec2 p1, float opacity, const Frame& frame);
    bool overlapsLive(const DrawnArea& area) const;
    // Notes what `c` drew into `list` from its vertex `from` on, and when that last differed from its paint before.
    void noteDrawing(const ui::Control& c, const ImDrawList& list, int from);
    void paintRoundRect(ImDrawList& list, const ui::RoundRect& c, ImVec2 p0, ImVec2 p1, float opacity);
    void paintRectangle(ImDrawList& list, const ui::Rectangle& c, ImVec2 p0, ImVec2 p1, float opacity);
    void paintLabel(ImDrawList& list, const ui::Label& c, ImVec2 p0, ImVec2 p1, float opacity);
    void paintImage(ImDrawList& list, const ui::Image& c, ImVec2 p0, ImVec2 p1, float opacity, float scale);
    void paintTrackBar(ImDrawList& list, const ui::TrackBar& c, ImVec2 p0, ImVec2 p1, float opacity, bool focused);
    void paintCheckBox(ImDrawList& list, const ui::CheckBox& c, ImVec2 p0, ImVec2 p1, float opacity, bool focused);
    // The texture of the view's picture this frame, or 0 when it has none to paint.
    static unsigned pictureOf(const ui::Viewport3D& c, const Frame& frame);
    void paintView(ImDrawList& list, unsigned picture, ImVec2 p0, ImVec2 p1, float opacity);
    ImTextureID texture(const image::Bitmap& bitmap);

    render::TextureCache& textures_;
    const FontSet& fonts_;
    TintCache tints_;
    // A control painted after a view is first painted here, to see where its drawing lies.
    ImDrawList trial_;
    ImDrawList* kept_ = nullptr;
    ImDrawList* live_ = nullptr;
    // Whether the control being painted goes to the kept list, whose bitmaps are noted.
    bool keeping_ = false;
    std::vector<BitmapUse> keptBitmaps_;
    std::vector<DrawnArea> liveAreas_;
    // Per control painted in the last paint, a digest of its drawing, the paint in which that last changed and the
    // last paint that painted it.
    struct Drawing {
        std::size_t digest = 0;
        std::uint64_t changedAt = 0;
        std::uint64_t paintedAt = 0;
    };
    std::unordered_map<const ui::Control*, Drawing> drawings_;
    std::uint64_t paints_ = 0;
};

// Empties a draw list for a new frame and pushes what the painter's lists start with: the font atlas's texture and
// the full-screen clip. Needs Dear ImGui's frame begun.
void startList(ImDrawList& list);

} // namespace engine::window
