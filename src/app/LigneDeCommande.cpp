// --help, --version and the usage line.
#include "app/LigneDeCommande.h"

#include "app/DossierTextures.h"

#include <string_view>

namespace lignedecommande {

namespace {

// Answers the command line: traiter looks at the first argument and the count, writes to the
// streams it is given, and returns an exit status or nothing. The usage text is shared by the help
// and the refusal, so both show the same line.
constexpr std::string_view usage = "usage: sorvane4 [--help | --version]";

void aide(const std::filesystem::path& executable, std::ostream& sortie)
{
    // The version macro has to be a string literal, since it is joined to its neighbours at
    // compile time.
    sortie << "sorvane4 (Tidewick " TIDEWICK_VERSION "): a first-person walk over a small island, in one window.\n"
              "Controls: Up / Down arrows walk faster forward / backward, Escape stops, Left / Right arrows turn,\n"
              "  the mouse wheel sets the speed, a left-button drag looks around; the panel holds the torch,\n"
              "  the screenshot button and the cloud, mesh and speed controls.\n"
              "Images: read from ./textures when that folder exists in the working directory, otherwise from\n"
              "  "
           << dossiertextures::installe(executable).string()
           << ".\n"
              "Screenshots: written to ./captures/captureN.png in the working directory.\n"
           << usage << "\n";
}

} // namespace

std::optional<int> traiter(std::span<const char* const> arguments, const std::filesystem::path& executable,
                           std::ostream& sortie, std::ostream& erreurs)
{
    // Has to come first, because front() is undefined on an empty span.
    if (arguments.empty())
        return std::nullopt;
    const std::string_view premier = arguments.front();
    // Decides which argument a refusal names: "--help x" names x, the second, while "x --help"
    // names x, the first.
    const bool option = premier == "--help" || premier == "--version";
    if (option && arguments.size() == 1) {
        if (premier == "--help")
            aide(executable, sortie);
        else
            sortie << "Tidewick " TIDEWICK_VERSION "\n";
        return 0;
    }
    // An option followed by more is refused for what follows it.
    erreurs << "sorvane4: unexpected argument '" << (option ? arguments[1] : premier) << "'; " << usage << "\n";
    return 2;
}

} // namespace lignedecommande
