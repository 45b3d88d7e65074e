// The program's icon for its window, built into the program: the PNG file as it lies in assets/icons/.
#pragma once

#include <span>
#include <string_view>

namespace tidewick_assets {

// The PNG bytes of "tidewick-64.png", the 64-pixel icon; empty for any other name.
std::span<const unsigned char> programIcon(std::string_view fileName);

// Every name programIcon knows.
std::span<const std::string_view> programIconNames();

} // namespace tidewick_assets
