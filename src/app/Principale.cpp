// The main form's lifecycle: creation (scene, panel, FormCreate), the texture loader and the teardown.
#include "app/Principale.h"

#include "environment/EnvironmentPasses.h"

#include <array>
#include <atomic>
#include <exception>
#include <future>
#include <iterator>
#include <utility>

TfPrincipale::TfPrincipale(std::string texturesDir)
    : engine::ui::Form("fPrincipale"), texturesDir_(std::move(texturesDir))
{
    CreerScene();
    CreerPanneau();
    FormCreate();
}

// The environment passes go first (the last member), so no background work outlives the scene it writes.
TfPrincipale::~TfPrincipale()
{
    FormDestroy();
}

void TfPrincipale::FormCreate()
{
    debut = true;
    temps = 0;
    fps = 0;
    aleatoire.seedFromClock();
    pMer->setSubdivisionsHeight(50);
    pMer->setSubdivisionsWidth(50);
    indicePhoto = 1;
    // The sky stays hidden until the first tick has taken the minimap's overhead snapshot.
    sCiel->setVisible(false);
    // The island needs only the heightmap: it is built while the other images are decoded.
    ChargerTextures([this] { CreerIle(511); });
}

void TfPrincipale::ChargerTextures(const std::function<void()>& apresLaCarteDesHauteurs)
{
    maHeightMap = std::make_unique<engine::image::Bitmap>();
    // The order decides which file a start-up error names when several are missing: the first one.
    const std::pair<engine::image::Bitmap*, const char*> textures[] = {
        {&textureMesh->texture, "plan.png"},
        {&textureMer->texture, "oceans.jpg"},
        {&textureLac->texture, "mer.jpg"},
        {&textureBatiment->texture, "batiment.jpg"},
        {&textureCoteBatiment->texture, "coteBatiment.png"},
        {&TexturePhare->texture, "phare.png"},
        {&TextureCielNuit->texture, "cielnuit.png"},
        {&TextureNuage->texture, "cloud1.png"},
        {&TextureNuage2->texture, "cloud2.png"},
        {&TextureNuage3->texture, "cloud3.png"},
        {&textureDrapeau->texture, "kestrane.png"},
        {maHeightMap.get(), "heightmap.jpg"},
    };
    constexpr std::size_t nombre = std::size(textures);
    constexpr std::size_t carteDesHauteurs = nombre - 1;
    std::array<std::exception_ptr, nombre> echecs;
    const auto charger = [&](std::size_t k) {
        try {
            textures[k].first->loadFromFile(texturesDir_ + "/" + textures[k].second);
        } catch (...) {
            echecs[k] = std::current_exception();
        }
    };
    // Decoding is about half of the form's creation: two threads share the files, each taking the next one left.
    std::atomic<std::size_t> suivant = 0;
    const auto chargerLesAutres = [&] {
        for (std::size_t k = suivant++; k < carteDesHauteurs; k = suivant++)
            charger(k);
    };
    auto autre = std::async(std::launch::async, chargerLesAutres);
    charger(carteDesHauteurs);
    std::exception_ptr echecApres;
    if (!echecs[carteDesHauteurs])
        try {
            apresLaCarteDesHauteurs();
        } catch (...) {
            echecApres = std::current_exception();
        }
    chargerLesAutres();
    autre.get();
    for (const std::exception_ptr& echec : echecs)
        if (echec)
            std::rethrow_exception(echec);
    if (echecApres)
        std::rethrow_exception(echecApres);
}

void TfPrincipale::FormDestroy()
{
    std::unique_ptr<engine::image::Bitmap> heightMap = std::move(maHeightMap);
    maHeightMap = nullptr;
    heightMap.reset();
}
