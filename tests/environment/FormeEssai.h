// A main form for the environment tests, built over the program's own textures.
#pragma once

#include "app/Principale.h"

#include <memory>

namespace essai {

inline std::unique_ptr<TfPrincipale> nouvelleForme()
{
    return std::make_unique<TfPrincipale>(TIDEWICK_SOURCE_DIR "/textures");
}

} // namespace essai
