// The program: answers its command line, creates the main form, runs it in its window and reports a failed
// start-up.
#include "app/Anticrenelage.h"
#include "app/DossierTextures.h"
#include "app/LigneDeCommande.h"
#include "app/Principale.h"
#include "app/TraceDemarrage.h"
#include "app/TraceMiseEnPage.h"
#include "engine/core/Errors.h"
#include "engine/window/Application.h"

#include <csignal>
#include <exception>
#include <iostream>
#include <memory>
#include <span>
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

int main(int argc, char** argv)
{
    // A closed terminal or log pipe must not end the program at its next message: the write fails with EPIPE,
    // which costs nothing but the message.
    std::signal(SIGPIPE, SIG_IGN);
    const auto executable = dossiertextures::executable();
    const auto arguments = std::span(argv, static_cast<std::size_t>(argc)).subspan(1);
    if (const auto statut = lignedecommande::traiter(arguments, executable, std::cout, std::cerr))
        return *statut;
    try {
        const engine::render::Antialiasing lissage = anticrenelage::demande();
        // Creating the form loads every texture and builds the island; no window exists until it has.
        auto fPrincipale = std::make_unique<TfPrincipale>(dossiertextures::choisir(executable));
        Application::run(
            *fPrincipale,
            enchainer(tracedemarrage::premiereImage(*fPrincipale), tracemiseenpage::apresMiseEnPage(*fPrincipale)),
            lissage);
        fPrincipale.reset();
        return 0;
    } catch (const engine::Error& erreur) {
        std::cerr << erreur.className() << ": " << erreur.what() << std::endl;
    } catch (const std::exception& erreur) {
        std::cerr << "Exception: " << erreur.what() << std::endl;
    }
    return 1;
}
