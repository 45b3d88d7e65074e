// Sculpting the island's relief out of the heightmap.
#include "terrain/Relief.h"

#include "engine/core/Errors.h"
#include "engine/scene/ShapeMeshes.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace terrain {

namespace {

// R + G + B runs from 0 to 765, so every height the formula can give is known in advance: one lookup per grid
// point instead of a division chain, with the very same rounding.
constexpr int sommeMax = 3 * 255;

const std::array<float, sommeMax + 1>& tableDesHauteurs()
{
    static const std::array<float, sommeMax + 1> table = [] {
        std::array<float, sommeMax + 1> t{};
        for (int somme = 0; somme <= sommeMax; ++somme)
            t[std::size_t(somme)] = static_cast<float>(double(somme) / 255.0 * 512.0 / 25.0);
        return t;
    }();
    return table;
}

std::string enTete(const std::string& fichier)
{
    return "Invalid heightmap (" + fichier + "): ";
}

} // namespace

float hauteurPixel(engine::image::Rgba8 pixel)
{
    return tableDesHauteurs()[std::size_t(pixel.r) + pixel.g + pixel.b];
}

Relief sculpterRelief(const engine::image::Bitmap& heightmap, int n, const std::string& fichier)
{
    const int cote = n + 1;
    if (heightmap.width() < cote || heightmap.height() < cote)
        throw EInvalidHeightmap(enTete(fichier) + std::to_string(heightmap.width()) + " x " +
                                std::to_string(heightmap.height()) + " pixels, at least " + std::to_string(cote) +
                                " x " + std::to_string(cote) + " needed.");

    // The working copy is the plane itself, made where it will stay: copying 40 MB of fresh plane costs more
    // in first touches of memory than making it.
    Relief relief;
    relief.maillage = engine::scene::makePlaneMesh(n, n);

    // Only the top-left cote x cote pixels are read once blurred, and the blur takes each from its neighbours
    // up to its radius: that part with a margin of the radius blurs to the very same values as the whole
    // picture, at a cost that does not grow with the picture.
    constexpr int rayonFlou = 8;
    engine::image::Bitmap copie = heightmap.topLeft(cote + rayonFlou, cote + rayonFlou);
    engine::image::stackBlur(copie, rayonFlou);

    const std::size_t points = std::size_t(cote) * std::size_t(cote);
    std::vector<engine::scene::Vertex>& sommets = relief.maillage.vertices();
    if (sommets.size() < 2 * points)
        throw engine::EArgumentOutOfRangeException("Argument out of range");

    // Straight row-major walk: vertex v = y * (n+1) + x is grid point (row y, column x), its twin v + N sits
    // in the back layer, and the pixel rows are read in the same order.
    const std::array<float, sommeMax + 1>& hauteurs = tableDesHauteurs();
    const std::size_t pasLigne = std::size_t(copie.width()) * 4;
    float m = 0;
    engine::scene::Vertex* avant = sommets.data();
    engine::scene::Vertex* arriere = sommets.data() + points;
    for (int y = 0; y < cote; ++y) {
        const std::uint8_t* pixel = copie.bits() + std::size_t(y) * pasLigne;
        for (int x = 0; x < cote; ++x, pixel += 4, ++avant, ++arriere) {
            const float h = hauteurs[std::size_t(pixel[0]) + pixel[1] + pixel[2]];
            if (m > -h)
                m = -h;
            avant->position.z = h;
            arriere->position.z = h;
        }
    }
    if (m == 0)
        throw EInvalidHeightmap(enTete(fichier) + "black everywhere in its top-left " + std::to_string(cote) + " x " +
                                std::to_string(cote) + " pixels once blurred, so the ground has no height to scale.");

    relief.maillage.calcTangentBinormals();
    relief.moinsHauteurMax = m;
    return relief;
}

} // namespace terrain
