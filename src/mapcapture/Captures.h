// Where screenshots go and how the next one is numbered.
#pragma once

#include <filesystem>
#include <string>

namespace mapcapture {

inline const std::filesystem::path dossierCaptures{"./captures"};

// "./captures/capture<n>.png".
std::string cheminCapture(int numero);

// The highest n of the "capture<n>.png" files the folder lists (0 when there is none, no folder or no listing),
// where a new run starts numbering its screenshots, after those of earlier runs.
int plusGrandNumeroExistant(const std::filesystem::path& dossier);

} // namespace mapcapture
