// The images' folder: the working directory's first, then the installed one.
#include "app/DossierTextures.h"

#include <system_error>

namespace fs = std::filesystem;

namespace dossiertextures {

namespace {

// Picks the image folder by probing the disk afresh on each call to choisir.
constexpr const char* local = "./textures";

} // namespace

fs::path executable()
{
    std::error_code erreur;
    fs::path chemin = fs::read_symlink("/proc/self/exe", erreur);
    return erreur ? fs::path{} : chemin;
}

fs::path installe(const fs::path& executable)
{
    // Folds any ".." by text alone, so the folder need not exist.
    return (executable.parent_path() / TIDEWICK_TEXTURES_FROM_BINDIR).lexically_normal();
}

std::string choisir(const fs::path& executable)
{
    std::error_code erreur;
    // With an error code, a failed probe counts as false instead of throwing; an empty executable
    // path leaves nothing to derive from.
    if (fs::is_directory(local, erreur) || executable.empty())
        return local;
    const fs::path installes = installe(executable);
    return fs::is_directory(installes, erreur) ? installes.string() : local;
}

} // namespace dossiertextures
