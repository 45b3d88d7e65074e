// The places of the controls after layout, written out for the tests that drive the window from outside.
#include "app/TraceMiseEnPage.h"

#include <cstdlib>
#include <iostream>
#include <sstream>

namespace tracemiseenpage {

namespace {

// Walks depth first, so a control's line comes before those of its children. A control without a
// name writes nothing itself, but its children are still visited.
void decrire(const engine::ui::Control& controle, std::ostringstream& sortie)
{
    if (!controle.name().empty()) {
        const engine::ui::RectF r = controle.absoluteRect();
        sortie << "layout " << controle.name() << ' ' << r.x << ' ' << r.y << ' ' << r.width << ' ' << r.height << '\n';
    }
    // A child that is not a control is skipped along with everything below it.
    for (std::size_t i = 0; i < controle.childrenCount(); ++i)
        if (auto* enfant = dynamic_cast<const engine::ui::Control*>(controle.child(i)))
            decrire(*enfant, sortie);
}

} // namespace

std::string miseEnPage(const engine::ui::Control& racine)
{
    std::ostringstream sortie;
    decrire(racine, sortie);
    return sortie.str();
}

engine::window::Application::FrameHook apresMiseEnPage(const engine::ui::Control& racine)
{
    if (!std::getenv("TIDEWICK_TRACE_LAYOUT"))
        return {};
    // The closure keeps the last text written between frames, hence mutable. It starts empty, so a
    // layout without named controls writes nothing at first. The root is held by reference and
    // must outlive the hook.
    return [&racine, ecrite = std::string()](const engine::window::Application::Frame&) mutable {
        std::string texte = miseEnPage(racine);
        if (texte == ecrite)
            return;
        ecrite = std::move(texte);
        std::cerr << ecrite << std::flush;
    };
}

} // namespace tracemiseenpage
