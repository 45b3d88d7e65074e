// The fonts of a form's texts: DejaVu Sans in the faces and sizes its labels and check boxes ask for. A size is
// the font's em, as in any text layout; Dear ImGui's own size is the font's ascent plus descent.
#pragma once

#include "engine/ui/Control.h"
#include "engine/ui/Controls.h"

#include <imgui.h>

#include <map>
#include <utility>

namespace engine::window {

class FontSet {
public:
    // The style's size (an em) for texts that set none.
    static constexpr float defaultSize = 12;

    // Adds to the current ImGui context's atlas every font the controls under `root` use, rasterised with an em
    // of `displayScale` times their size, the style's regular font first (the tooltips' font). Call before the
    // atlas is built. Falls back on ImGui's own font, taking its size as an em, where a DejaVu file is missing.
    FontSet(const ui::Control& root, float displayScale);

    struct Choice {
        ImFont* font;
        // The size to draw it at with ImGui, in window coordinates: the ascent plus descent of the requested em.
        float size;
    };
    // The loaded font nearest to the requested one (same face, closest size).
    Choice choose(const ui::Font& requested) const;

private:
    enum class Face { Regular, Bold, Oblique, BoldOblique };
    struct Loaded {
        ImFont* font;
        float sizePerEm; // ImGui's size for an em of 1
    };
    static Face faceOf(const ui::Font& f);
    void load(Face face, float em);
    const Loaded* nearest(Face face, float em) const;

    float scale_;
    std::map<std::pair<Face, float>, Loaded> fonts_;
};

} // namespace engine::window
