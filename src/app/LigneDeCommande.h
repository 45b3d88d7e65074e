// The command line: --help and --version answer and end the process, any other argument is refused, and none
// starts the program.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <span>

namespace lignedecommande {

// The exit status when the arguments (those after the program's name) end the process before any window: 0 after
// printing the help or the version on `sortie`, 2 after a one-line usage on `erreurs` for anything else. Nothing
// when there are no arguments. The help names the images installed for `executable`.
std::optional<int> traiter(std::span<const char* const> arguments, const std::filesystem::path& executable,
                           std::ostream& sortie, std::ostream& erreurs);

} // namespace lignedecommande
