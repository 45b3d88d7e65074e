// The program: creates the main form, runs it in its window and reports a failed start-up.
#include "app/Principale.h"
#include "app/TraceDemarrage.h"
#include "app/TraceMiseEnPage.h"
#include "engine/core/Errors.h"
#include "engine/window/Application.h"

#include <exception>
#include <iostream>
#include <memory>
#include <utility>

namespace {

using engine::window::Application;

// Both hooks in turn, or either alone when the other is empty.
Application::FrameHook enchainer(Application::FrameHook premier, Application::FrameHook second)
{
    if (!premier || !second)
        return premier ? std::move(premier) : std::move(second);
    return [premier = std::move(premier), second = std::move(second)](const Application::Frame& image) {
        premier(image);
        second(image);
    };
}

} // namespace

int main()
{
    try {
        // Creating the form loads every texture and builds the island; no window exists until it has.
        auto fPrincipale = std::make_unique<TfPrincipale>();
        Application::run(*fPrincipale, enchainer(tracedemarrage::premiereImage(*fPrincipale),
                                                 tracemiseenpage::apresMiseEnPage(*fPrincipale)));
        fPrincipale.reset();
        return 0;
    } catch (const engine::Error& erreur) {
        std::cerr << erreur.className() << ": " << erreur.what() << std::endl;
    } catch (const std::exception& erreur) {
        std::cerr << "Exception: " << erreur.what() << std::endl;
    }
    return 1;
}
