// A main form for the environment tests, built over a folder of small stand-in textures.
#pragma once

#include "app/Principale.h"
#include "engine/image/Bitmap.h"

#include <filesystem>
#include <memory>
#include <string>

namespace essai {

// Writes, once per test run, the eleven textures as 2 x 2 pictures and a 512 x 512 grey-ramp heightmap (the
// decoder reads the content, not the name, so a PNG does for the JPEG names), and returns their folder.
inline const std::string& dossierTextures()
{
    static const std::string dossier = [] {
        const std::filesystem::path d =
            std::filesystem::temp_directory_path() / ("tidewick-env-textures-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        engine::image::Bitmap petite(2, 2);
        for (const char* nom : {"plan.png", "oceans.jpg", "mer.jpg", "batiment.jpg", "coteBatiment.png",
                                "phare.png", "cielnuit.png", "cloud1.png", "cloud2.png", "cloud3.png",
                                "kestrane.png"})
            petite.saveToFile((d / nom).string());
        engine::image::Bitmap relief(512, 512);
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x) {
                const auto g = static_cast<std::uint8_t>((x + y) / 4);
                relief.setPixel(x, y, {g, g, g, 255});
            }
        relief.saveToFile((d / "heightmap.jpg").string());
        return d.string();
    }();
    return dossier;
}

inline std::unique_ptr<TfPrincipale> nouvelleForme()
{
    return std::make_unique<TfPrincipale>(dossierTextures());
}

} // namespace essai
