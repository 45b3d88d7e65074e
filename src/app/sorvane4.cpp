// The program: creates the main form, runs it in its window and reports a failed start-up.
#include "app/Anticrenelage.h"
#include "app/Principale.h"
#include "app/TraceDemarrage.h"
#include "engine/core/Errors.h"
#include "engine/window/Application.h"

#include <exception>
#include <iostream>
#include <memory>

int main()
{
    try {
        const engine::render::Antialiasing lissage = anticrenelage::demande();
        // Creating the form loads every texture and builds the island; no window exists until it has.
        auto fPrincipale = std::make_unique<TfPrincipale>();
        engine::window::Application::run(*fPrincipale, tracedemarrage::premiereImage(*fPrincipale), lissage);
        fPrincipale.reset();
        return 0;
    } catch (const engine::Error& erreur) {
        std::cerr << erreur.className() << ": " << erreur.what() << std::endl;
    } catch (const std::exception& erreur) {
        std::cerr << "Exception: " << erreur.what() << std::endl;
    }
    return 1;
}
