// The control panel's pictures: torch, camera, cloud and north icons drawn as alpha shapes, and the dark
// grainy fill of the panel body.
#pragma once

#include "engine/image/Bitmap.h"

#include <string>
#include <vector>

namespace tools {

struct PanelPicture {
    std::string fileName;
    engine::image::Bitmap bitmap;
};

// Every picture of the panel, named as the program asks for them ("torch-48.png", "panel-fill.png", ...).
// Icons are white with their shape in the alpha channel, since the panel tints them and keeps only alpha.
std::vector<PanelPicture> panelPictures();

} // namespace tools
