// The command line: no argument starts the program; --help and --version answer on standard output with status
// 0; anything else is refused with one usage line on standard error and status 2.
#include "app/LigneDeCommande.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// An empty `statut` means the program should go on and start; a value is the exit status to
// return.
struct Reponse {
    std::optional<int> statut;
    std::string sortie, erreurs;
};

Reponse traiter(std::vector<const char*> arguments)
{
    std::ostringstream sortie, erreurs;
    // String streams take the place of the standard ones. The fixed executable path lets the help
    // test expect an exact installed folder: /opt/ile/bin/sorvane4 leads to
    // /opt/ile/share/tidewick/textures.
    const auto statut = lignedecommande::traiter(arguments, "/opt/ile/bin/sorvane4", sortie, erreurs);
    return {statut, sortie.str(), erreurs.str()};
}

TEST(LigneDeCommande, WithoutArgumentsTheProgramStarts)
{
    const Reponse r = traiter({});
    EXPECT_FALSE(r.statut.has_value());
    EXPECT_EQ(r.sortie, "");
    EXPECT_EQ(r.erreurs, "");
}

TEST(LigneDeCommande, HelpSaysWhatItIsTheControlsAndWhereFilesGo)
{
    const Reponse r = traiter({"--help"});
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.erreurs, "");
    // Only fragments are looked for, so the help can be reworded around them.
    for (const char* attendu : {"island", "Escape", "mouse wheel", "./textures", "/opt/ile/share/tidewick/textures",
                                "./captures/captureN.png", "usage: sorvane4 [--help | --version]"})
        EXPECT_NE(r.sortie.find(attendu), std::string::npos) << attendu << " not in:\n" << r.sortie;
}

TEST(LigneDeCommande, VersionIsOneLine)
{
    const Reponse r = traiter({"--version"});
    EXPECT_EQ(r.statut, 0);
    // regex_match must cover the whole output, so a second line or a missing final newline fails.
    EXPECT_TRUE(std::regex_match(r.sortie, std::regex(R"(Tidewick \d+\.\d+\.\d+\n)"))) << r.sortie;
    EXPECT_EQ(r.erreurs, "");
}

TEST(LigneDeCommande, AnythingElseIsRefusedWithOneUsageLine)
{
    // The arguments, then the one the message must name.
    const std::vector<std::pair<std::vector<const char*>, std::string>> cas = {
        {{"-h"}, "-h"},
        {{"help"}, "help"},
        {{"--Help"}, "--Help"},
        {{"--help="}, "--help="},
        {{""}, ""},
        {{"textures"}, "textures"},
        {{"--help", "--version"}, "--version"},
        {{"--version", "x"}, "x"},
        {{"x", "--help"}, "x"},
    };
    // Matching is exact, so a change of case or a trailing `=` is refused. With two arguments, a
    // valid first one makes the second the culprit, even when that is a valid switch too: `--help
    // --version` names `--version`, while `x --help` names `x`.
    for (const auto& [arguments, nomme] : cas) {
        const Reponse r = traiter(arguments);
        EXPECT_EQ(r.statut, 2) << nomme;
        EXPECT_EQ(r.sortie, "") << nomme;
        // Comparing the complete text also proves that nothing follows the usage line; an empty
        // argument shows as ''.
        EXPECT_EQ(r.erreurs, "sorvane4: unexpected argument '" + nomme + "'; usage: sorvane4 [--help | --version]\n");
    }
}

} // namespace
