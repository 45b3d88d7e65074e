// Message boxes over the view.
#include "engine/window/detail/MessageBoxes.h"

#include <algorithm>
#include <cfloat>

namespace engine::window {

namespace {

// Draws queued messages as a column of boxes and finds the box under a point. paint records each
// rectangle in boxes_ in message order, so an index from boxAt is also an index into the messages
// of the last paint. Until the next paint, boxAt answers for the boxes then on screen.
constexpr float padding = 10;
constexpr float gap = 6;
constexpr float maxTextWidth = 420;
constexpr const char* dismissHint = "Click to close";

} // namespace

void MessageBoxes::paint(ImDrawList& list, ImFont* font, float fontSize, const std::vector<std::string>& messages,
                         float width)
{
    boxes_.clear();
    float y = 24;
    // A view 1000 wide wraps text at 420, one 300 wide at 260, and one 60 wide at 40 rather than
    // 20.
    const float wrap = std::max(40.0f, std::min(maxTextWidth, width - 4 * padding));
    for (const std::string& message : messages) {
        const ImVec2 text = font->CalcTextSizeA(fontSize, FLT_MAX, wrap, message.c_str());
        const ImVec2 hint = font->CalcTextSizeA(fontSize, FLT_MAX, 0, dismissHint);
        // The wider of message and hint sets the width: a text of 200 by 30 over a hint of 80 by
        // 12 makes a box of 220 by 68.
        const float w = std::max(text.x, hint.x) + 2 * padding;
        const float h = text.y + hint.y + gap + 2 * padding;
        const ImVec2 p0{(width - w) / 2, y}, p1{p0.x + w, y + h};
        list.AddRectFilled(p0, p1, IM_COL32(40, 40, 40, 235), 4);
        list.AddRect(p0, p1, IM_COL32(0xF6, 0x9E, 0x2D, 255), 4, 0, 1.5f);
        list.AddText(font, fontSize, {p0.x + padding, p0.y + padding}, IM_COL32(255, 255, 255, 255), message.c_str(),
                     nullptr, wrap);
        list.AddText(font, fontSize, {p0.x + padding, p0.y + padding + text.y + gap}, IM_COL32(180, 180, 180, 255),
                     dismissHint);
        boxes_.push_back({p0.x, p0.y, p1.x, p1.y});
        y = p1.y + gap;
    }
}

int MessageBoxes::boxAt(float x, float y) const
{
    // Searched from the end, so the box drawn last wins. The right and bottom edges lie outside
    // the box.
    for (std::size_t i = boxes_.size(); i-- > 0;) {
        const ImVec4& box = boxes_[i];
        if (x >= box.x && y >= box.y && x < box.z && y < box.w)
            return int(i);
    }
    return -1;
}

} // namespace engine::window
