// The ground height under a point: grid points, both triangles of a cell and their diagonal, negative
// offsets, the grid's bounds, the sea floor under the answer, the real ground's top, the plain barycentric
// interpolation, and which corners the interpolation in one cell reads.
#include "app/Principale.h"
#include "engine/core/Errors.h"
#include "terrain/HauteurCellule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using engine::Point3D;
using engine::PointF;

namespace {

// A hand-made ground of 512 x 512 grid points, 40 high everywhere but around cell (column 256, row 256), the
// cell under X and Z from 0 to 1, whose corners are 40, 50, 60 and 100, and a black patch around grid point
// (100, 100). With the scale 50 / 100 and 25 for the half depth, a height h is answered as 25 - h / 2.
class HauteurSol : public testing::Test {
protected:
    HauteurSol() : form(TIDEWICK_SOURCE_DIR "/textures")
    {
        std::vector<engine::scene::Vertex> sommets(512 * 512);
        for (auto& v : sommets)
            v.position.z = 40;
        hauteur(sommets, 256, 257) = 50;
        hauteur(sommets, 257, 256) = 60;
        hauteur(sommets, 257, 257) = 100;
        for (int r = 99; r <= 102; ++r)
            for (int c = 99; c <= 102; ++c)
                hauteur(sommets, r, c) = 0;
        form.mSol->data().assign(std::move(sommets), {});
        form.moitieCarte = 256;
        form.miseAEchelle = 0.5f;
        form.demiHauteurSol = 25;
    }

    static float& hauteur(std::vector<engine::scene::Vertex>& v, int rangee, int colonne)
    {
        return v[std::size_t(rangee) * 512 + std::size_t(colonne)].position.z;
    }

    TfPrincipale form;
};

} // namespace

TEST_F(HauteurSol, AnswersFromTheTrianglesOfTheGround)
{
    struct Cas {
        float x, z, y;
        const char* quoi;
    };
    const Cas cas[] = {
        {0, 0, 5, "grid point (256, 256): 25 - 40 / 2"},
        {1, 0, 0, "grid point (257, 256)"},
        {0, 1, -5, "grid point (256, 257)"},
        {1, 1, -25, "grid point (257, 257), the highest"},
        {0.25f, 0.25f, 1.25f, "first triangle: 0.5 * 40 + 0.25 * 50 + 0.25 * 60"},
        {0.25f, 0.5f, -1.25f, "first triangle: 0.25 * 40 + 0.25 * 50 + 0.5 * 60"},
        {0.5f, 0.5f, -2.5f, "on the diagonal, where both triangles agree"},
        {0.75f, 0.75f, -13.75f, "second triangle: 0.25 * 50 + 0.5 * 100 + 0.25 * 60"},
        {0.9f, 0.2f, -3.f, "second triangle: 0.8 * 50 + 0.1 * 100 + 0.1 * 60"},
        {-0.25f, 0.5f, 2.5f, "column 255 with offset 0.75, second triangle: 0.5 * 40 + 0.25 * 60 + 0.25 * 40"},
        {-0.25f, -0.25f, 5, "cell (255, 255), flat at 40"},
        {-256, -256, 5, "the first grid point"},
        {254.9f, 254.9f, 5, "the last cell"},
    };
    for (const Cas& c : cas)
        EXPECT_NEAR(form.CalculerHauteur({c.x, 123, c.z}), c.y, 2e-5f) << c.quoi;
}

TEST_F(HauteurSol, OutsideTheGridOrBelowTheSeaTheSeaSurfaceAnswers)
{
    const struct {
        float x, z;
    } cas[] = {{-256.25f, 0}, {0, -256.25f}, {255, 0},       {0, 255},           {300, 0},
               {0, 300},      {-1e30f, 0},   {1e30f, 1e30f}, {-155.5f, -155.5f}, {-156, -156}};
    for (const auto& c : cas)
        EXPECT_EQ(form.CalculerHauteur({c.x, 0, c.z}), 22.0f) << c.x << ", " << c.z;
    form.pMer->setPositionZ(-30);
    EXPECT_EQ(form.CalculerHauteur({300, 0, 0}), 30.0f);
    EXPECT_EQ(form.CalculerHauteur({-155.5f, 0, -155.5f}), 25.0f) << "the black patch, above a lower sea";
}

TEST_F(HauteurSol, EmptyGroundRaisesTheRangeErrorInsideTheGridOnly)
{
    form.mSol->data().clear();
    EXPECT_THROW(form.CalculerHauteur({0, 0, 0}), engine::EArgumentOutOfRangeException);
    EXPECT_EQ(form.CalculerHauteur({300, 0, 0}), 22.0f);
}

// On the real ground the highest grid point is drawn at the top of the ground, 25 above its centre.
TEST(HauteurSolReel, HighestPointAnswersTheTopOfTheGround)
{
    TfPrincipale form(TIDEWICK_SOURCE_DIR "/textures");
    const auto& v = form.mSol->data().vertices();
    const auto plusHaut = std::max_element(v.begin(), v.begin() + 512 * 512,
                                           [](const auto& a, const auto& b) { return a.position.z < b.position.z; });
    const auto k = static_cast<int>(plusHaut - v.begin());
    ASSERT_LE(k % 512, 510) << "the top must lie inside the query's grid";
    ASSERT_LE(k / 512, 510);
    EXPECT_NEAR(form.CalculerHauteur({float(k % 512 - 256), 0, float(k / 512 - 256)}), -25.0f, 1e-5f);
}

TEST(InterpolationBarycentrique, WeighsTheCornersByThePointsPlaceInTheTriangle)
{
    const Point3D a{0, 1, 0}, b{2, 3, 0}, c{0, 5, 4};
    EXPECT_EQ(TfPrincipale::InterpolationBarycentrique(a, b, c, {0, 0}), 1.0f);
    EXPECT_EQ(TfPrincipale::InterpolationBarycentrique(a, b, c, {2, 0}), 3.0f);
    EXPECT_EQ(TfPrincipale::InterpolationBarycentrique(a, b, c, {0, 4}), 5.0f);
    EXPECT_FLOAT_EQ(TfPrincipale::InterpolationBarycentrique(a, b, c, {2 / 3.0f, 4 / 3.0f}), 3.0f);
    // A plane y = 2x + 3z + 1 is reproduced anywhere, also outside the triangle.
    const Point3D p{1, 2 * 1 + 3 * 0 + 1, 0}, q{-2, 2 * -2 + 3 * 1 + 1, 1}, r{0.5f, 2 * 0.5f + 3 * 2 + 1, 2};
    for (const PointF pt : {PointF{0, 0}, PointF{0.3f, 0.7f}, PointF{-1, 1.5f}, PointF{5, -2}})
        EXPECT_NEAR(TfPrincipale::InterpolationBarycentrique(p, q, r, pt), 2 * pt.X + 3 * pt.Y + 1, 1e-5f);
}

TEST(InterpolerCellule, ReadsTheThreeCornersOfTheTriangleThePointLiesIn)
{
    // Corner Y: 1 at (0, 0), 2 at (1, 0), 4 at (0, 1), 8 at (1, 1).
    const std::vector<std::string> premier = {"00", "01", "10"}, second = {"01", "10", "11"};
    struct Cas {
        float fx, fz;
        float attendu;
        const std::vector<std::string>& coins;
    };
    const Cas cas[] = {
        {0, 0, 1, premier},           {0.5f, 0, 1.5f, premier},     {0, 0.5f, 2.5f, premier},
        {0.25f, 0.25f, 2, premier},   {0.5f, 0.5f, 3, premier}, // on the diagonal: the first triangle
        {0.75f, 0.75f, 5.5f, second}, {0.99f, 0.5f, 4.96f, second}, {0.5f, 0.99f, 5.94f, second},
    };
    for (const Cas& c : cas) {
        std::vector<std::string> lus;
        const float y = terrain::interpolerCellule(c.fx, c.fz, [&lus](int dx, int dz) {
            lus.push_back(std::to_string(dx) + std::to_string(dz));
            return float(1 << (dx + 2 * dz));
        });
        EXPECT_NEAR(y, c.attendu, 1e-5f) << "at " << c.fx << ", " << c.fz;
        std::sort(lus.begin(), lus.end());
        EXPECT_EQ(lus, c.coins) << "at " << c.fx << ", " << c.fz;
    }
}
