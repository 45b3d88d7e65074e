// The program's own icon, for its window and the desktop's menus: a lighthouse on a green island at dusk.
#pragma once

#include "engine/image/Bitmap.h"

#include <string>
#include <vector>

namespace tools {

struct ProgramIcon {
    int size;
    engine::image::Bitmap bitmap;
};

// The icon at every size a desktop looks for (16, 32, 48, 64, 128 and 256 pixels square): opaque inside a
// rounded tile, transparent outside it.
std::vector<ProgramIcon> programIcons();

// "tidewick-<size>.png", the name an icon of that size is written and built in under.
std::string programIconFileName(int size);

} // namespace tools
