// Where screenshots go and how the next one is numbered.
#pragma once

#include <filesystem>
#include <string>

namespace mapcapture {

inline const std::filesystem::path dossierCaptures{"./captures"};

// "./captures/capture<n>.png".
std::string cheminCapture(int numero);

// The highest n of the "capture<n>.png" files in the folder (0 when there is none or no folder), so a new run
// numbers its screenshots after those of earlier runs instead of overwriting them.
int plusGrandNumeroExistant(const std::filesystem::path& dossier);

} // namespace mapcapture
