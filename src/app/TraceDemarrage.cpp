// The first frame's time since the process started, read against the kernel's record of the start.
#include "app/TraceDemarrage.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace tracedemarrage {

namespace {

// Seconds since boot at which this process started (field 22 of /proc/self/stat, in clock ticks).
double debutDuProcessus()
{
    std::ifstream stat("/proc/self/stat");
    std::string ligne;
    std::getline(stat, ligne);
    // The command name may hold spaces: the fields after it start past its closing parenthesis.
    std::istringstream champs(ligne.substr(ligne.rfind(')') + 2));
    std::string champ;
    for (int k = 3; k <= 22 && champs >> champ; ++k) {
    }
    return std::stod(champ) / double(sysconf(_SC_CLK_TCK));
}

double maintenantDepuisLeDemarrage()
{
    timespec t{};
    clock_gettime(CLOCK_BOOTTIME, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

} // namespace

engine::window::Application::FrameHook premiereImage(engine::ui::Form& forme)
{
    const char* valeur = std::getenv("TIDEWICK_TRACE_STARTUP");
    if (!valeur)
        return {};
    const bool quitter = std::string(valeur) == "exit";
    return [&forme, quitter](const engine::window::Application::Frame& image) {
        if (image.index != 1)
            return;
        const double ms = (maintenantDepuisLeDemarrage() - debutDuProcessus()) * 1000.0;
        std::cerr << "first frame after " << static_cast<long>(ms + 0.5) << " ms" << std::endl;
        if (quitter)
            forme.close();
    };
}

} // namespace tracedemarrage
