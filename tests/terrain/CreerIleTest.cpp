// The ground as the form builds it: mSol's mesh, size and drawn stretch, the four scale fields, the calls that
// build nothing, and the heightmaps that end start-up.
#include "app/Principale.h"
#include "terrain/Relief.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

using engine::image::Bitmap;
using engine::image::Rgba8;

namespace {

const std::string textures = TIDEWICK_SOURCE_DIR "/textures";

Bitmap image(int largeur, int hauteur, const std::function<std::uint8_t(int x, int y)>& gris)
{
    Bitmap b(largeur, hauteur);
    for (int y = 0; y < hauteur; ++y)
        for (int x = 0; x < largeur; ++x) {
            const std::uint8_t g = gris(x, y);
            b.setPixel(x, y, {g, g, g, 255});
        }
    return b;
}

float plusHaut(const engine::scene::MeshData& m)
{
    float h = 0;
    for (const auto& v : m.vertices())
        h = std::max(h, v.position.z);
    return h;
}

// A texture folder holding links to the real files and the given heightmap.
class DossierAvecHeightmap {
public:
    explicit DossierAvecHeightmap(const Bitmap& heightmap)
        : chemin_(std::filesystem::temp_directory_path() / ("tidewick-heightmap-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(chemin_);
        std::filesystem::create_directories(chemin_);
        for (const auto& f : std::filesystem::directory_iterator(textures))
            if (f.path().filename() != "heightmap.jpg")
                std::filesystem::create_symlink(f.path(), chemin_ / f.path().filename());
        // The decoder goes by the content, so a PNG under the JPEG's name is read as the heightmap.
        heightmap.saveToFile((chemin_ / "heightmap.jpg").string());
    }
    ~DossierAvecHeightmap() { std::filesystem::remove_all(chemin_); }
    std::string chemin() const { return chemin_.string(); }

private:
    std::filesystem::path chemin_;
};

} // namespace

TEST(CreerIle, StartUpGroundHasTheFullGridScaledOntoItsSize)
{
    TfPrincipale form(textures);
    const engine::scene::MeshData& sol = form.mSol->data();
    ASSERT_EQ(sol.vertices().size(), 524288u);
    EXPECT_EQ(sol.indices().size(), 3133452u);
    EXPECT_EQ(form.mSol->size(), glm::vec3(512, 512, 50));
    // The ground texture lies once over the ground, (0, 0) at the heightmap's top-left pixel.
    EXPECT_EQ(sol.vertices().front().texCoord, glm::vec2(0, 0));
    EXPECT_EQ(sol.vertices()[511 * 512 + 511].texCoord, glm::vec2(1, 1));
    EXPECT_EQ(sol.vertices()[511].texCoord, glm::vec2(1, 0));

    EXPECT_EQ(form.moitieCarte, 256);
    EXPECT_EQ(form.demiHauteurJoueur, 0.5f);
    EXPECT_EQ(form.demiHauteurSol, 25.0f);
    EXPECT_EQ(form.miseAEchelle, static_cast<float>(50.0 / plusHaut(sol)));
    EXPECT_EQ(form.mSol->childrenCount(), 44u);
}

// The drawn ground is the bounding box of the new mesh stretched onto 512 x 512 x 50: a box cached for the
// previous mesh must not survive the new data.
TEST(CreerIle, DrawnGroundIsTheNewMeshStretchedOntoItsSize)
{
    TfPrincipale form(textures);
    form.mSol->boundingBox();
    // Grey 200 on the left half, black on the right: heights from 0 to 3 * 200 * 512 / 6375.
    *form.maHeightMap = image(48, 40, [](int x, int) { return std::uint8_t(x < 20 ? 200 : 0); });
    form.CreerIle(39);

    const float hmax = 3 * 200 * 512 / 6375.0f;
    const engine::scene::MeshData& sol = form.mSol->data();
    ASSERT_EQ(sol.vertices().size(), 2u * 40 * 40);
    EXPECT_FLOAT_EQ(form.mSol->boundingBox().max.z, hmax);
    EXPECT_EQ(form.mSol->boundingBox().min.z, 0.0f);
    EXPECT_FLOAT_EQ(form.miseAEchelle, 50 / hmax);

    const engine::scene::Stretch etirement = form.mSol->stretch();
    struct Cas {
        std::size_t sommet;
        glm::vec3 dessine;
    };
    for (const Cas& c : {Cas{0, {-256, -256, 25}}, Cas{39, {256, -256, -25}}, Cas{39 * 40, {-256, 256, 25}},
                         Cas{39 * 40 + 39, {256, 256, -25}}, Cas{40 * 40 + 5, {-256 + 512 * 5 / 39.0f, -256, 25}}}) {
        const glm::vec3 p = etirement.apply(sol.vertices()[c.sommet].position);
        EXPECT_NEAR(p.x, c.dessine.x, 1e-3f) << "vertex " << c.sommet;
        EXPECT_NEAR(p.y, c.dessine.y, 1e-3f) << "vertex " << c.sommet;
        EXPECT_NEAR(p.z, c.dessine.z, 1e-4f) << "vertex " << c.sommet;
    }
    // With the lowest height 0 the drawn height is h * miseAEchelle - demiHauteurSol everywhere.
    for (std::size_t k : {std::size_t(19), std::size_t(20), std::size_t(21), std::size_t(40 * 17 + 22)}) {
        const float h = sol.vertices()[k].position.z;
        EXPECT_NEAR(etirement.apply(sol.vertices()[k].position).z, h * form.miseAEchelle - form.demiHauteurSol, 1e-4f);
    }
}

// Without a black point the drawn ground still spans -25 to 25 while the scale follows the greatest height.
TEST(CreerIle, GroundWithoutBlackStillSpansTheFullDepth)
{
    TfPrincipale form(textures);
    *form.maHeightMap = image(40, 40, [](int x, int) { return std::uint8_t(x < 20 ? 200 : 100); });
    form.CreerIle(39);
    const engine::scene::Stretch etirement = form.mSol->stretch();
    const auto& v = form.mSol->data().vertices();
    EXPECT_NEAR(etirement.apply(v[0].position).z, 25.0f, 1e-4f);
    EXPECT_NEAR(etirement.apply(v[39].position).z, -25.0f, 1e-4f);
    EXPECT_FLOAT_EQ(form.miseAEchelle, 50 / (3 * 200 * 512 / 6375.0f));
}

TEST(CreerIle, NoSubdivisionBuildsDerivesAndPlacesNothing)
{
    TfPrincipale form(textures);
    const std::uint64_t version = form.mSol->data().version();
    form.miseAEchelle = 7;
    form.demiHauteurSol = 8;
    for (int n : {0, -1, -511}) {
        form.CreerIle(n);
        EXPECT_EQ(form.mSol->data().version(), version) << n;
        EXPECT_EQ(form.mSol->data().vertices().size(), 524288u) << n;
        EXPECT_EQ(form.mSol->childrenCount(), 44u) << n;
        EXPECT_EQ(form.miseAEchelle, 7.0f) << n;
        EXPECT_EQ(form.demiHauteurSol, 8.0f) << n;
    }
}

// A heightmap that cannot make the ground leaves the ground, its objects and the fields as they were.
TEST(CreerIle, UnusableHeightmapRaisesNamingTheFileAndChangesNothing)
{
    TfPrincipale form(textures);
    const std::string fichier = textures + "/heightmap.jpg";
    const float echelle = form.miseAEchelle;
    const std::uint64_t version = form.mSol->data().version();
    struct Cas {
        Bitmap heightmap;
        std::string raison;
    };
    const Cas cas[] = {
        {image(300, 512, [](int, int) { return 255; }), "300 x 512 pixels, at least 512 x 512 needed."},
        {image(512, 511, [](int, int) { return 255; }), "512 x 511 pixels, at least 512 x 512 needed."},
        {image(512, 512, [](int, int) { return 0; }),
         "black everywhere in its top-left 512 x 512 pixels once blurred, so the ground has no height to scale."},
    };
    for (const Cas& c : cas) {
        *form.maHeightMap = c.heightmap;
        try {
            form.CreerIle(511);
            ADD_FAILURE() << "no error for " << c.raison;
        } catch (const terrain::EInvalidHeightmap& e) {
            EXPECT_EQ(std::string(e.what()), "Invalid heightmap (" + fichier + "): " + c.raison);
            EXPECT_STREQ(e.className(), "EInvalidHeightmap");
        }
        EXPECT_EQ(form.mSol->data().version(), version);
        EXPECT_EQ(form.mSol->childrenCount(), 44u);
        EXPECT_EQ(form.miseAEchelle, echelle);
    }
}

// The refusal ends the form's creation, as a missing texture does.
TEST(CreerIle, StartUpWithANarrowHeightmapFails)
{
    const DossierAvecHeightmap dossier(image(511, 600, [](int x, int y) { return std::uint8_t((x + y) % 256); }));
    try {
        TfPrincipale form(dossier.chemin());
        FAIL() << "the form was created";
    } catch (const terrain::EInvalidHeightmap& e) {
        EXPECT_EQ(std::string(e.what()), "Invalid heightmap (" + dossier.chemin() +
                                             "/heightmap.jpg): 511 x 600 pixels, at least 512 x 512 needed.");
    }
}
