// The wave model and the surface pass: heights, both layers, normals, the clock and the out-of-range failure.
#include "FormeEssai.h"
#include "engine/core/Errors.h"
#include "engine/scene/ShapeMeshes.h"
#include "environment/AnimerSurface.h"
#include "environment/TWaveRec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::Point3D;
using engine::scene::makePlaneMesh;
using engine::scene::MeshData;

namespace {

// Each case expects sum + X * sin(d / Y - Z * t), where X, Y and Z belong to the wave's second
// point and d is the distance from its first point to (x, y, 0). A divisor Y that is not above
// zero must hand the sum back unchanged.
struct WaveCase {
    const char* name;
    TWaveRec wave;
    float sum, x, y, t;
    float expected;
};

// Every ordered comparison with NaN is false, so a guard written as "divisor <= 0" would let it
// through; its case pins that down.
const float nan = std::numeric_limits<float>::quiet_NaN();

const WaveCase waveCases[] = {
    // 3-4-5 triangle: d = 5, 2 sin(5) = -1.9178485.
    {"distance in the grid plane", {{0, 0, 0}, {2, 1, 0}, {}}, 0.5f, 3, 4, 0, 0.5f - 1.9178485f},
    // The centre's Z counts: from (0, 0, 3) to (4, 0, 0) is 5 as well.
    {"distance over three coordinates", {{0, 0, 3}, {2, 1, 0}, {}}, 0, 4, 0, 0, -1.9178485f},
    // d = 1 over a divisor 0.5: sin(2) = 0.9092974.
    {"distance divided by W.Y", {{0, 0, 0}, {1, 0.5f, 0}, {}}, 0, 1, 0, 0, 0.9092974f},
    // At the centre only the time term is left, subtracted: sin(-3 * 0.5) = -0.9974950.
    {"time term subtracted", {{2, 2, 0}, {1, 1, 3}, {}}, 0, 2, 2, 0.5f, -0.9974950f},
    {"zero divisor adds nothing", {{0, 0, 0}, {5, 0, 1}, {}}, 1.25f, 3, 4, 2, 1.25f},
    {"negative divisor adds nothing", {{0, 0, 0}, {5, -1, 1}, {}}, 1.25f, 3, 4, 2, 1.25f},
    {"NaN divisor adds nothing", {{0, 0, 0}, {5, nan, 1}, {}}, 1.25f, 3, 4, 2, 1.25f},
};

// Divisor and time factor act as in the cases above, but the heights expected below swing a
// hundred times the first number: 0.7 for the sea, 0.1 for the flag.
const Point3D vagueMer{0.007f, 0.1f, 5};
const Point3D vagueDrapeau{0.001f, 0.9f, 20};

// Height of grid point (i, j) in the front layer, stored row by row with n + 1 points to a row.
// The n given must be the mesh's own subdivision count, or another point is read.
float hauteur(const MeshData& m, int n, int i, int j)
{
    return m.vertices().at(std::size_t((n + 1) * i + j)).position.z;
}

} // namespace

TEST(Wave, AddsOneRippleToTheSum)
{
    for (const WaveCase& c : waveCases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.wave.Wave(c.sum, c.x, c.y, c.t), c.expected, 1e-6f);
    }
}

TEST(AnimerSurface, SeaAndFlagHeightsAtTimeZero)
{
    MeshData mer = makePlaneMesh(50, 50);
    float temps = 0;
    // The -22 leaves no trace in the heights: only the distance to the grid centre (25, 25)
    // counts.
    environment::animerMaillage(mer, {0, 0, -22}, {25, 25, 0}, vagueMer, 50, temps);
    // One step from the centre: 0.7 sin(1 / 0.1) = 0.7 sin(10) = -0.3808.
    EXPECT_NEAR(hauteur(mer, 50, 25, 26), -0.3808f, 1e-4f);
    // The corner is 25 * sqrt(2) = 35.355 away, giving 0.7 sin(353.55) = 0.6946.
    EXPECT_NEAR(hauteur(mer, 50, 0, 0), 0.6946f, 1e-4f);
    EXPECT_FLOAT_EQ(hauteur(mer, 50, 25, 25), 0.0f);

    MeshData drapeau = makePlaneMesh(6, 6);
    environment::animerMaillage(drapeau, {0, 0, 0}, {3, 3, 0}, vagueDrapeau, 6, temps);
    // The flag ran after the sea, so its clock is already 0.007: 0.1 sin(1 / 0.9 - 20 * 0.007).
    EXPECT_NEAR(hauteur(drapeau, 6, 3, 4), 0.1f * std::sin(1 / 0.9 - 20 * double(0.007f)), 1e-5f);
    // A fresh mesh and a separate clock at zero take the time term out: 0.1 sin(1 / 0.9) = 0.0896.
    drapeau = makePlaneMesh(6, 6);
    float zero = 0;
    environment::animerMaillage(drapeau, {0, 0, 0}, {3, 3, 0}, vagueDrapeau, 6, zero);
    EXPECT_NEAR(hauteur(drapeau, 6, 3, 4), 0.0896f, 1e-4f);
}

TEST(AnimerSurface, WritesBothLayersAlikeAndOnlyTheHeightsAndNormals)
{
    const MeshData plat = makePlaneMesh(50, 50);
    MeshData mer = plat;
    float temps = 3.5f;
    environment::animerMaillage(mer, {}, {25, 25, 0}, vagueMer, 50, temps);
    // The second layer starts after the 51 * 51 points of the first, so grid point k is found
    // again at couche + k.
    const std::size_t couche = 51 * 51;
    int bosses = 0;
    for (std::size_t k = 0; k < couche; ++k) {
        const auto& avant = mer.vertices()[k];
        const auto& arriere = mer.vertices()[couche + k];
        ASSERT_EQ(avant.position.z, arriere.position.z) << "grid point " << k;
        EXPECT_EQ(avant.position.x, plat.vertices()[k].position.x);
        EXPECT_EQ(avant.position.y, plat.vertices()[k].position.y);
        EXPECT_EQ(avant.texCoord, plat.vertices()[k].texCoord);
        bosses += avant.normal.x != 0 || avant.normal.y != 0;
    }
    // The normals follow the new surface instead of staying flat.
    EXPECT_GT(bosses, int(couche) / 2);
    EXPECT_EQ(temps, float(3.5 + 0.007));
}

// The sum is made in double and rounded to float at each pass. The loop repeats that rounding step
// by step, because the exact comparison could fail against a single 1000 * 0.007.
TEST(AnimerSurface, ClockAdvancesBySinglePrecisionSums)
{
    MeshData drapeau = makePlaneMesh(6, 6);
    float temps = 0;
    float attendu = 0;
    for (int k = 0; k < 1000; ++k) {
        environment::animerMaillage(drapeau, {}, {3, 3, 0}, vagueDrapeau, 6, temps);
        attendu = float(double(attendu) + 0.007);
    }
    EXPECT_EQ(temps, attendu);
    // Past 131072 a step of 0.007 is below half an ulp: the surfaces stop moving.
    float tard = 131072;
    // Floats from 131072 (2 to the 17th) upward lie 1/64 = 0.015625 apart, so adding 0.007 rounds
    // back to the same value.
    environment::animerMaillage(drapeau, {}, {3, 3, 0}, vagueDrapeau, 6, tard);
    EXPECT_EQ(tard, 131072.0f);
}

// A pass computes heights afresh instead of adding to the old ones. With a zero divisor the wave
// contributes nothing, so even the heights left by the first pass return to 0.
TEST(AnimerSurface, WaveWithoutDivisorFlattensEveryHeight)
{
    MeshData mer = makePlaneMesh(50, 50);
    float temps = 0;
    environment::animerMaillage(mer, {}, {25, 25, 0}, vagueMer, 50, temps);
    // Without a raised corner here, the flattening checked below would prove nothing.
    ASSERT_NE(hauteur(mer, 50, 0, 0), 0.0f);
    environment::animerMaillage(mer, {}, {25, 25, 0}, {0.007f, 0, 5}, 50, temps);
    for (const auto& v : mer.vertices())
        ASSERT_EQ(v.position.z, 0.0f);
}

TEST(AnimerSurface, GridLargerThanThePlaneStopsAtTheFirstMissingVertex)
{
    // 3 x 6 subdivisions hold 2 * 4 * 7 = 56 vertices; a 6 x 6 pass puts its second layer at 49 + 7i + j, so
    // grid point (1, 0) reaches vertex 56 in its second write.
    MeshData drapeau = makePlaneMesh(3, 6);
    // The flag's waves stay within 0.1 of zero, so a height still at 5 was never written.
    for (auto& v : drapeau.vertices())
        v.position.z = 5;
    const MeshData avant = drapeau;
    float temps = 1;
    EXPECT_THROW(environment::animerMaillage(drapeau, {}, {3, 3, 0}, vagueDrapeau, 6, temps),
                 engine::EArgumentOutOfRangeException);
    // The clock moves only once a pass has completed, so a failed one leaves it alone.
    EXPECT_EQ(temps, 1.0f);
    EXPECT_NE(drapeau.version(), avant.version()) << "partial heights must still reach the renderer";
    const auto& v = drapeau.vertices();
    for (std::size_t k = 0; k < v.size(); ++k) {
        // Row 0 writes 0 to 6 and 49 to 55; point (1, 0) then writes 7 before its second write
        // fails at 56.
        const bool atteint = k <= 7 || (k >= 49 && k <= 55);
        SCOPED_TRACE(k);
        if (atteint)
            EXPECT_NE(v[k].position.z, 5.0f);
        else
            EXPECT_EQ(v[k].position.z, 5.0f);
        // Normals are untouched even where heights changed, since the failure comes before they
        // are recomputed.
        EXPECT_EQ(v[k].normal, avant.vertices()[k].normal);
    }
}

TEST(AnimerSurface, FormWavesItsOwnPlanesOnItsOwnClock)
{
    const auto forme = essai::nouvelleForme();
    ASSERT_EQ(forme->temps, 0.0f);
    forme->AnimerSurface(*forme->pMer, {0, 0, forme->pMer->position().z}, {25, 25, 0}, vagueMer, 50);
    EXPECT_NEAR(hauteur(forme->pMer->data(), 50, 25, 26), -0.3808f, 1e-4f);
    EXPECT_NEAR(hauteur(forme->pMer->data(), 50, 0, 0), 0.6946f, 1e-4f);
    EXPECT_EQ(forme->temps, 0.007f);
    // Put back to zero, or the flag would be waved at 0.007 and miss the 0.0896 expected at time
    // zero.
    forme->temps = 0;
    forme->AnimerSurface(*forme->pDrapeau, {}, {3, 3, 0}, vagueDrapeau, forme->pDrapeau->subdivisionsHeight());
    EXPECT_NEAR(hauteur(forme->pDrapeau->data(), 6, 3, 4), 0.0896f, 1e-4f);
    EXPECT_EQ(hauteur(forme->pDrapeau->data(), 6, 3, 3), 0.0f);
}
