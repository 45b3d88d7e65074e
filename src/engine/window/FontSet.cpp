// Loading DejaVu Sans at the sizes a form's texts need.
#include "engine/window/FontSet.h"

#include <cmath>
#include <filesystem>
#include <vector>

namespace engine::window {

namespace {

// The trailing slash is needed, as load() appends the bare file name.
constexpr const char* fontFolder = "/usr/share/fonts/truetype/dejavu/";

// Walks the tree depth first, hidden controls included, so a label shown later has its font
// already. Repeats are harmless, since load() returns the font it holds for a face and size.
void collect(const ui::Control& c, std::vector<ui::Font>& wanted)
{
    if (auto* label = dynamic_cast<const ui::Label*>(&c))
        wanted.push_back(label->font);
    for (std::size_t i = 0; i < c.childrenCount(); ++i)
        if (auto* child = dynamic_cast<const ui::Control*>(c.child(i)))
            collect(*child, wanted);
}

} // namespace

FontSet::Face FontSet::faceOf(const ui::Font& f)
{
    // There are only two weights to load, so semibold shares the bold face.
    const bool heavy = f.bold || f.semibold;
    if (f.oblique)
        return heavy ? Face::BoldOblique : Face::Oblique;
    return heavy ? Face::Bold : Face::Regular;
}

FontSet::FontSet(const ui::Control& root, float displayScale) : scale_(displayScale)
{
    std::vector<ui::Font> wanted;
    collect(root, wanted);
    // Dear ImGui takes the atlas's first font as its default, so this load must precede the
    // labels'. It also gives choose() a regular font to fall back on.
    load(Face::Regular, defaultSize);  // check boxes, tooltips, message boxes
    for (const ui::Font& f : wanted)
        load(faceOf(f), f.size > 0 ? f.size : defaultSize);
}

ImFont* FontSet::load(Face face, float size)
{
    if (auto it = fonts_.find({face, size}); it != fonts_.end())
        return it->second;
    // Indexed by Face, so the order must follow its enumerators.
    static constexpr const char* files[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                            "DejaVuSans-BoldOblique.ttf"};
    const std::string path = std::string(fontFolder) + files[static_cast<int>(face)];
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    ImFont* font = nullptr;
    // Dear ImGui asserts on a font file it cannot open, so a missing one is caught here.
    if (std::filesystem::exists(path)) {
        ImFontConfig config;
        config.OversampleH = 2;
        config.OversampleV = 1;
        // Only the rasterised size is scaled and rounded; the map's key stays unscaled. Size 12 at
        // scale 1.5 is rasterised at 18 pixels and still found under 12.
        font = atlas.AddFontFromFileTTF(path.c_str(), std::round(size * scale_), &config);
    }
    if (!font) {
        ImFontConfig config;
        config.SizePixels = std::round(size * scale_);
        font = atlas.AddFontDefault(&config);
    }
    fonts_[{face, size}] = font;
    return font;
}

ImFont* FontSet::nearest(Face face, float size) const
{
    ImFont* best = nullptr;
    float bestGap = 0;
    // The map runs through a face's sizes in ascending order and the comparison is strict, so a
    // tie goes to the smaller size: with 12 and 16 loaded, 14 gets 12.
    for (const auto& [key, font] : fonts_)
        if (key.first == face && (!best || std::abs(key.second - size) < bestGap)) {
            best = font;
            bestGap = std::abs(key.second - size);
        }
    return best;
}

FontSet::Choice FontSet::choose(const ui::Font& requested) const
{
    const float size = requested.size > 0 ? requested.size : defaultSize;
    ImFont* font = nearest(faceOf(requested), size);
    // The size returned is the requested one, not the font's own, so text keeps its size even when
    // drawn with a neighbour's glyphs.
    return {font ? font : nearest(Face::Regular, size), size};
}

} // namespace engine::window
