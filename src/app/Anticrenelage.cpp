// Reading the anti-aliasing switch from the environment.
#include "app/Anticrenelage.h"

#include "engine/core/Errors.h"

#include <cstdlib>
#include <string>

namespace anticrenelage {

// Turns the environment's text into an anti-aliasing choice: demande reads the variable and nomme
// matches it exactly, case included, so "Filter" throws with the rejected value quoted.
engine::render::Antialiasing nomme(std::string_view valeur)
{
    if (valeur.empty())
        return engine::render::Antialiasing::ByRenderer;
    if (valeur == "multisample")
        return engine::render::Antialiasing::Multisample;
    if (valeur == "filter")
        return engine::render::Antialiasing::EdgeFilter;
    throw engine::Error("TIDEWICK_ANTIALIASING is '" + std::string(valeur) +
                        "'; it must be 'multisample', 'filter' or empty");
}

engine::render::Antialiasing demande()
{
    const char* valeur = std::getenv("TIDEWICK_ANTIALIASING");
    // getenv gives null for an unset variable, and a string_view must not be built from null.
    return nomme(valeur ? valeur : "");
}

} // namespace anticrenelage
