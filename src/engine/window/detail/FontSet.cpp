// Loading DejaVu Sans at the em sizes a form's texts need.
#include "engine/window/detail/FontSet.h"

#include <stb_truetype.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine::window {

namespace {

// Loads the fonts a control tree asks for into Dear ImGui's atlas and later matches text requests
// to them. The constructor gathers the fonts and loads each pair of face and em once into fonts_;
// choose then searches that map for the closest entry. Font files are measured on loading, because
// requests are in ems while Dear ImGui sizes a font by its ascent plus descent.
constexpr const char* fontFolder = "/usr/share/fonts/truetype/dejavu/";

// Duplicates may be gathered freely, as load skips a pair it already holds.
void collect(const ui::Control& c, std::vector<ui::Font>& wanted)
{
    if (auto* label = dynamic_cast<const ui::Label*>(&c))
        wanted.push_back(label->font);
    for (std::size_t i = 0; i < c.childrenCount(); ++i)
        if (auto* child = dynamic_cast<const ui::Control*>(c.child(i)))
            collect(*child, wanted);
}

// A font file's ascent plus descent (the height ImGui scales a font to) for an em of 1, from its own metrics;
// 0 when the file cannot be read as a font.
float sizePerEm(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    stbtt_fontinfo info;
    // A missing file leaves no bytes, so emptiness is tested before stb_truetype reads any. The
    // font info points into `bytes`, which must outlive its use below.
    if (bytes.empty() || !stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)))
        return 0;
    // The units cancel out: with 1000 units to the em and an ascent plus descent of 1200, this is
    // (1/1000) / (1/1200) = 1.2.
    return stbtt_ScaleForMappingEmToPixels(&info, 1) / stbtt_ScaleForPixelHeight(&info, 1);
}

} // namespace

FontSet::Face FontSet::faceOf(const ui::Font& f)
{
    // Semibold shares the bold files, as no face lies between.
    const bool heavy = f.bold || f.semibold;
    if (f.oblique)
        return heavy ? Face::BoldOblique : Face::Oblique;
    return heavy ? Face::Bold : Face::Regular;
}

FontSet::FontSet(const ui::Control& root, float displayScale) : scale_(displayScale)
{
    std::vector<ui::Font> wanted;
    collect(root, wanted);
    // This entry also guarantees that choose finds a font: its last resort is the regular face,
    // and it uses the result without a null check.
    load(Face::Regular, defaultSize); // check boxes, tooltips, message boxes
    for (const ui::Font& f : wanted)
        load(faceOf(f), f.size > 0 ? f.size : defaultSize);
}

void FontSet::load(Face face, float em)
{
    if (fonts_.contains({face, em}))
        return;
    // Indexed by Face, so the order must match the enum's.
    static constexpr const char* files[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                            "DejaVuSans-BoldOblique.ttf"};
    const std::string path = std::string(fontFolder) + files[static_cast<int>(face)];
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    float perEm = sizePerEm(path);
    ImFont* font = nullptr;
    if (perEm > 0) {
        ImFontConfig config;
        config.OversampleH = 2;
        config.OversampleV = 1;
        // An em of 12 with 1.2 per em on a display of scale 2 is rasterised at 28.8 pixels.
        font = atlas.AddFontFromFileTTF(path.c_str(), em * perEm * scale_, &config);
    }
    // The built-in font takes its size as an em, so a factor of 1 keeps the formula in choose
    // valid.
    if (!font) {
        ImFontConfig config;
        config.SizePixels = em * scale_;
        font = atlas.AddFontDefault(&config);
        perEm = 1;
    }
    fonts_[{face, em}] = {font, perEm};
}

const FontSet::Loaded* FontSet::nearest(Face face, float em) const
{
    const Loaded* best = nullptr;
    float bestGap = 0;
    // The map is ordered by size within a face and the comparison is strict, so a tie goes to the
    // smaller size: with 10 and 14 loaded, a request for 12 gets 10.
    for (const auto& [key, loaded] : fonts_)
        if (key.first == face && (!best || std::abs(key.second - em) < bestGap)) {
            best = &loaded;
            bestGap = std::abs(key.second - em);
        }
    return best;
}

FontSet::Choice FontSet::choose(const ui::Font& requested) const
{
    const float em = requested.size > 0 ? requested.size : defaultSize;
    const Loaded* loaded = nearest(faceOf(requested), em);
    if (!loaded)
        loaded = nearest(Face::Regular, em);
    // The size comes from the requested em, not the loaded one: a request for 13 served by a font
    // loaded at 12 is still drawn at 13, its glyphs scaled.
    return {loaded->font, em * loaded->sizePerEm};
}

} // namespace engine::window
