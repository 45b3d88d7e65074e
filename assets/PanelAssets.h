// The control panel's pictures, built into the program: PNG files as they lie in assets/panel/.
#pragma once

#include <span>
#include <string_view>

namespace tidewick_assets {

// The PNG bytes of a panel picture by file name: "torch-48.png", "torch-72.png", "torch-96.png",
// "torch-144.png", "torch-192.png", the same sizes of "camera-*.png", "cloud-256.png", "north-32.png" and
// "panel-fill.png". Empty for any other name. The icons are white with their shape in the alpha channel.
std::span<const unsigned char> panelAsset(std::string_view fileName);

// Every name panelAsset knows, in file-name order.
std::span<const std::string_view> panelAssetNames();

} // namespace tidewick_assets
