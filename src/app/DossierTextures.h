// Where the program reads its images: ./textures in the working directory when that folder exists, otherwise
// the images installed with the program, found from the executable's own place (so a moved prefix still works).
#pragma once

#include <filesystem>
#include <string>

namespace dossiertextures {

// The running program's own file, read from /proc/self/exe; empty when the system does not say.
std::filesystem::path executable();

// The images installed beside an executable: <prefix>/share/tidewick/textures for <prefix>/bin/sorvane4 (the
// install's own layout).
std::filesystem::path installe(const std::filesystem::path& executable);

// "./textures" when that folder exists in the working directory; otherwise the installed images when they
// exist; otherwise "./textures" again, so that a start-up error names the path it always has.
std::string choisir(const std::filesystem::path& executable);

} // namespace dossiertextures
