// The switch that forces the 3D views' anti-aliasing for tests and measurements of the real program:
// TIDEWICK_ANTIALIASING=multisample or =filter; unset or empty, the renderer chooses by the GL at hand.
#pragma once

#include "engine/render/Antialiasing.h"

#include <string_view>

namespace anticrenelage {

// The way a value of the switch names; any other value than "multisample", "filter" or "" raises engine::Error,
// so that a mistyped switch never measures the other way unnoticed.
engine::render::Antialiasing nomme(std::string_view valeur);

// The way the environment asks for.
engine::render::Antialiasing demande();

} // namespace anticrenelage
