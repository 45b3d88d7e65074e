// The main form's lifecycle: the state FormCreate leaves, the texture table, start-up failures and teardown.
#include "app/Principale.h"
#include "engine/core/Errors.h"
#include "terrain/Relief.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The compiler joins this literal to the build's source path. The path has to be absolute, because
// DossierTextures uses it as a link target and a relative target would be resolved from the link's
// own folder.
const std::string textures = TIDEWICK_SOURCE_DIR "/textures";

// The texture table in loading order, the heightmap last.
const std::vector<std::string> fichiers = {"plan.png",         "oceans.jpg", "mer.jpg",      "batiment.jpg",
                                           "coteBatiment.png", "phare.png",  "cielnuit.png", "cloud1.png",
                                           "cloud2.png",       "cloud3.png", "kestrane.png", "heightmap.jpg"};

// A private texture folder linking to the real files, without the ones named.
class DossierTextures {
public:
    // Links the real files under a scratch folder, except the names in `absents`. A test that
    // wants a bad file must list its name here before writing it: with the link in place, the
    // write would go through it into the real image.
    explicit DossierTextures(const std::vector<std::string>& absents)
    {
        // Null outside a running test, so an instance can only be made inside a test body. The
        // test's name and the process id keep parallel runs apart, but two instances alive in one
        // test would share a folder.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        chemin_ = fs::path(TIDEWICK_BINARY_DIR) / "test-textures" /
                  (std::string(test->name()) + "-" + std::to_string(::getpid()));
        // A run that ended without teardown may have left a folder under a reused process id, and
        // create_symlink throws on a name that already exists.
        fs::remove_all(chemin_);
        fs::create_directories(chemin_);
        for (const std::string& f : fichiers)
            if (std::find(absents.begin(), absents.end(), f) == absents.end())
                fs::create_symlink(fs::path(textures) / f, chemin_ / f);
    }
    // remove_all deletes symbolic links without following them, so the real images stay.
    ~DossierTextures() { fs::remove_all(chemin_); }
    std::string chemin() const { return chemin_.string(); }

private:
    fs::path chemin_;
};

// The byte counts are compared before memcmp runs, which keeps it from reading past the shorter
// buffer.
bool memesPixels(const engine::image::Bitmap& a, const engine::image::Bitmap& b)
{
    return a.width() == b.width() && a.height() == b.height() && a.byteCount() == b.byteCount() &&
           std::memcmp(a.bits(), b.bits(), a.byteCount()) == 0;
}

} // namespace

TEST(FormCreate, LeavesTheStartStateBeforeTheFirstTick)
{
    TfPrincipale form(textures);
    EXPECT_TRUE(form.debut);
    EXPECT_EQ(form.temps, 0.0f);
    EXPECT_EQ(form.fps, 0);
    EXPECT_EQ(form.indicePhoto, 1);
    EXPECT_FALSE(form.sCiel->visible());
    EXPECT_EQ(form.pMer->subdivisionsWidth(), 50);
    EXPECT_EQ(form.pMer->subdivisionsHeight(), 50);
    // 50 subdivisions make 51 points a side, and the mesh has two layers: 2 x 51 x 51 = 5202
    // vertices. The indices are 2 layers x 2 triangles x 3 corners = 12 per cell, 30000 in total.
    EXPECT_EQ(form.pMer->data().vertices().size(), 2u * 51 * 51);
    EXPECT_EQ(form.pMer->data().indices().size(), 12u * 50 * 50);
    ASSERT_NE(form.maHeightMap, nullptr);
    EXPECT_FALSE(form.maHeightMap->isEmpty());
    // The ground was built from the heightmap: CreerIle ran last.
    EXPECT_EQ(form.mSol->data().vertices().size(), 2u * 512 * 512);
    EXPECT_EQ(form.viewport->camera, form.Camera3);
}

TEST(FormCreate, LoadsEachFileIntoItsOwnMaterial)
{
    TfPrincipale form(textures);
    const std::vector<std::pair<const engine::image::Bitmap*, std::string>> table = {
        {&form.textureMesh->texture, "plan.png"},
        {&form.textureMer->texture, "oceans.jpg"},
        {&form.textureLac->texture, "mer.jpg"},
        {&form.textureBatiment->texture, "batiment.jpg"},
        {&form.textureCoteBatiment->texture, "coteBatiment.png"},
        {&form.TexturePhare->texture, "phare.png"},
        {&form.TextureCielNuit->texture, "cielnuit.png"},
        {&form.TextureNuage->texture, "cloud1.png"},
        {&form.TextureNuage2->texture, "cloud2.png"},
        {&form.TextureNuage3->texture, "cloud3.png"},
        {&form.textureDrapeau->texture, "kestrane.png"},
        {form.maHeightMap.get(), "heightmap.jpg"},
    };
    // Decoding the file again gives the expected pixels, so two swapped materials fail here. For
    // the heightmap this also shows that sculpting left the original alone: the blur works on a
    // copy.
    for (const auto& [bitmap, fichier] : table) {
        engine::image::Bitmap attendu;
        attendu.loadFromFile(textures + "/" + fichier);
        EXPECT_TRUE(memesPixels(*bitmap, attendu)) << fichier;
    }
    // The materials without a file keep no texture.
    for (const auto* m : {form.textureEolienne, form.couleurNoire, form.modeleArbreMat12, form.modeleArbreMat02})
        EXPECT_TRUE(m->texture.isEmpty()) << m->name();
}

TEST(FormCreate, AMissingFileStopsTheCreationNamingTheFirstMissingPath)
{
    struct Cas {
        std::vector<std::string> absents;
        std::string nomme;
    };
    std::vector<Cas> cas;
    // Twelve cases with one file missing, then two with several. In the first of those the list
    // starts with cloud2.png, yet mer.jpg must be named, since it comes earlier in `fichiers`.
    for (const std::string& f : fichiers)
        cas.push_back({{f}, f});
    cas.push_back({{"cloud2.png", "mer.jpg", "heightmap.jpg"}, "mer.jpg"});
    cas.push_back({fichiers, "plan.png"});

    for (const Cas& c : cas) {
        DossierTextures dossier(c.absents);
        try {
            TfPrincipale form(dossier.chemin());
            // Reached only if the constructor returns. An exception of another type leaves the
            // loop uncaught, and GoogleTest reports it as a failure.
            ADD_FAILURE() << "no error with " << c.nomme << " missing";
        } catch (const engine::EBitmapLoadingFailed& e) {
            EXPECT_STREQ(e.className(), "EBitmapLoadingFailed");
            EXPECT_EQ(std::string(e.what()), "Loading bitmap failed (" + dossier.chemin() + "/" + c.nomme + ").");
        }
    }
}

// The island is built while the other images are decoded: a heightmap too small for the ground still comes second
// to an image that failed.
TEST(FormCreate, AFailedImageIsNamedBeforeAHeightmapThatCannotMakeTheGround)
{
    // The ground has 512 points a side and needs as many pixels, so 64 x 64 is refused although
    // the file itself decodes.
    const auto tropPetite = [](const DossierTextures& dossier) {
        engine::image::Bitmap(64, 64).saveToFile(dossier.chemin() + "/heightmap.jpg");
    };
    {
        // The enclosing block ends this folder's life before the next one is made under the same
        // path; otherwise the later destructor would run on a folder already replaced.
        DossierTextures dossier({"cloud2.png", "heightmap.jpg"});
        tropPetite(dossier);
        try {
            TfPrincipale form(dossier.chemin());
            ADD_FAILURE() << "no error";
        } catch (const engine::EBitmapLoadingFailed& e) {
            EXPECT_EQ(std::string(e.what()), "Loading bitmap failed (" + dossier.chemin() + "/cloud2.png).");
        }
    }
    DossierTextures dossier({"heightmap.jpg"});
    tropPetite(dossier);
    // With the other images readable, the heightmap's own error is the one that comes out.
    EXPECT_THROW(TfPrincipale form(dossier.chemin()), terrain::EInvalidHeightmap);
}

TEST(FormCreate, AnUndecodableFileFailsLikeAMissingOne)
{
    DossierTextures dossier({"phare.png"});
    {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the form reads it.
        std::ofstream(dossier.chemin() + "/phare.png") << "not a picture";
    }
    EXPECT_THROW(TfPrincipale form(dossier.chemin()), engine::EBitmapLoadingFailed);
}

TEST(FormDestroy, FreesTheHeightmapAndLeavesTheFieldNull)
{
    TfPrincipale form(textures);
    ASSERT_NE(form.maHeightMap, nullptr);
    form.FormDestroy();
    EXPECT_EQ(form.maHeightMap, nullptr);
    // Again, as the destructor does after it: nothing is left to free.
    form.FormDestroy();
    EXPECT_EQ(form.maHeightMap, nullptr);
    // The rest of the form stays as it was.
    EXPECT_FALSE(form.textureMesh->texture.isEmpty());
    // The ground keeps its vertices because CreerIle gave the mesh its own buffers; the heightmap
    // is read only while the relief is sculpted.
    EXPECT_EQ(form.mSol->data().vertices().size(), 2u * 512 * 512);
}
