// The main form's lifecycle: creation (scene, panel, FormCreate), the texture loader and the teardown.
#include "app/Principale.h"

#include "environment/EnvironmentPasses.h"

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
    ChargerTextures();
    CreerIle(511);
}

void TfPrincipale::ChargerTextures()
{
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
    };
    for (const auto& [bitmap, fichier] : textures)
        bitmap->loadFromFile(texturesDir_ + "/" + fichier);
    maHeightMap = std::make_unique<engine::image::Bitmap>();
    maHeightMap->loadFromFile(texturesDir_ + "/heightmap.jpg");
}

void TfPrincipale::FormDestroy()
{
    std::unique_ptr<engine::image::Bitmap> heightMap = std::move(maHeightMap);
    maHeightMap = nullptr;
    heightMap.reset();
}
