// The form's queued error messages, shown as small boxes over the view until clicked away.
#pragma once

#include <imgui.h>

#include <string>
#include <vector>

namespace engine::window {

class MessageBoxes {
public:
    // Draws one box per message, stacked from the top centre of a view `width` wide, and remembers where.
    void paint(ImDrawList& list, ImFont* font, float fontSize, const std::vector<std::string>& messages, float width);
    // The index of the box drawn last at a point of the window, or -1.
    int boxAt(float x, float y) const;

private:
    std::vector<ImVec4> boxes_; // x0, y0, x1, y1
};

} // namespace engine::window
