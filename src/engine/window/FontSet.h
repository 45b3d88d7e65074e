// The fonts of a form's texts: DejaVu Sans in the faces and sizes its labels and check boxes ask for.
#pragma once

#include "engine/ui/Control.h"
#include "engine/ui/Controls.h"

#include <imgui.h>

#include <map>
#include <utility>

namespace engine::window {

class FontSet {
public:
    // The style's size for texts that set none.
    static constexpr float defaultSize = 12;

    // Adds to the current ImGui context's atlas every font the controls under `root` use, rasterised at
    // `displayScale` times their size, the style's regular font first (the tooltips' font). Call before the
    // atlas is built. Falls back on ImGui's own font where a DejaVu file is missing.
    FontSet(const ui::Control& root, float displayScale);

    struct Choice {
        ImFont* font;
        float size;  // in window coordinates
    };
    // The loaded font nearest to the requested one (same face, closest size).
    Choice choose(const ui::Font& requested) const;

private:
    enum class Face { Regular, Bold, Oblique, BoldOblique };
    static Face faceOf(const ui::Font& f);
    ImFont* load(Face face, float size);
    ImFont* nearest(Face face, float size) const;

    float scale_;
    std::map<std::pair<Face, float>, ImFont*> fonts_;
};

} // namespace engine::window
