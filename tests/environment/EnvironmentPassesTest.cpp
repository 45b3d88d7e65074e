// The per-render batch: one of each pass per render, in order, published whole on the calling thread, with the
// same result as running the passes directly at the moment a batch is applied.
#include "environment/EnvironmentPasses.h"
#include "engine/scene/Objects.h"
#include "environment/AnimerSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using engine::Point3D;
using engine::scene::MeshData;
using engine::scene::Plane;
using environment::EnvironmentPasses;
using environment::SurfacePass;

namespace {

std::unique_ptr<Plane> plan(int largeur, int hauteur)
{
    auto p = std::make_unique<Plane>();
    p->setSubdivisionsWidth(largeur);
    p->setSubdivisionsHeight(hauteur);
    return p;
}

SurfacePass mer(Plane& p, int n = 50)
{
    return {&p, {0, 0, -22}, Point3D{float(n), float(n), 0} / 2, {0.007f, 0.1f, 5}, n};
}

SurfacePass drapeau(Plane& p, int n = 6)
{
    return {&p, {}, {3, 3, 0}, {0.001f, 0.9f, 20}, n};
}

void passeDirecte(const SurfacePass& s, MeshData& m, float& temps)
{
    try {
        environment::animerMaillage(m, s.origine, s.centre, s.vague, s.n, temps);
    } catch (const std::exception&) {
    }
}

// The same surfaces waved directly, one pass after the other, to compare with.
struct Reference {
    std::unique_ptr<Plane> mer, drapeau;
    float temps = 0;
    void lot(int nMer = 50, int nDrapeau = 6)
    {
        passeDirecte(::mer(*mer, nMer), mer->data(), temps);
        passeDirecte(::drapeau(*drapeau, nDrapeau), drapeau->data(), temps);
    }
};

void expectMemeMaillage(const MeshData& publie, const MeshData& attendu)
{
    ASSERT_EQ(publie.vertices().size(), attendu.vertices().size());
    ASSERT_EQ(publie.indices(), attendu.indices());
    for (std::size_t k = 0; k < publie.vertices().size(); ++k) {
        const auto& a = publie.vertices()[k];
        const auto& b = attendu.vertices()[k];
        ASSERT_TRUE(a.position == b.position && a.normal == b.normal && a.tangent == b.tangent &&
                    a.binormal == b.binormal && a.texCoord == b.texCoord)
            << "vertex " << k;
    }
}

class PassesFixture : public ::testing::Test {
protected:
    std::unique_ptr<Plane> planMer = plan(50, 50);
    std::unique_ptr<Plane> planDrapeau = plan(6, 6);
    Reference ref{plan(50, 50), plan(6, 6)};
    float temps = 0;
    int nuages = 0;
    std::function<void()> passeNuages = [this] { ++nuages; };
};

} // namespace

TEST_F(PassesFixture, EachRenderAppliesThePreviousBatchWholeAndInOrder)
{
    // The cloud pass comes last in its batch: by then the batch's sea and flag are on the planes.
    std::vector<bool> lotsComplets;
    passeNuages = [this, &lotsComplets] {
        ++nuages;
        ref.lot();
        lotsComplets.push_back(temps == ref.temps);
        expectMemeMaillage(planMer->data(), ref.mer->data());
        expectMemeMaillage(planDrapeau->data(), ref.drapeau->data());
    };
    EnvironmentPasses passes(temps, passeNuages);
    const int rendus = 12;
    for (int k = 1; k <= rendus; ++k) {
        passes.render(mer(*planMer), drapeau(*planDrapeau));
        // Render k has applied batches 1 to k-1, whatever the background thread has done since.
        EXPECT_EQ(nuages, k - 1);
        expectMemeMaillage(planMer->data(), ref.mer->data());
        expectMemeMaillage(planDrapeau->data(), ref.drapeau->data());
    }
    passes.finish();
    EXPECT_EQ(nuages, rendus);
    EXPECT_EQ(lotsComplets, std::vector<bool>(rendus, true));
    float attendu = 0;
    for (int k = 0; k < 2 * rendus; ++k)
        attendu = float(double(attendu) + 0.007);
    EXPECT_EQ(temps, attendu);
    EXPECT_NEAR(temps, rendus * 0.014f, 1e-5f);
    passes.finish();
    EXPECT_EQ(nuages, rendus) << "a finished batch is applied once";
}

TEST_F(PassesFixture, PublishingRenewsTheVersionSoTheRendererUploads)
{
    EnvironmentPasses passes(temps, passeNuages);
    passes.render(mer(*planMer), drapeau(*planDrapeau));
    const auto avant = planMer->data().version();
    const auto boite = planMer->data().boundingBox().extent();
    passes.render(mer(*planMer), drapeau(*planDrapeau));
    EXPECT_NE(planMer->data().version(), avant);
    // The box stays that of the first, flat frame, so the sea keeps its drawn scale.
    EXPECT_EQ(planMer->data().boundingBox().extent(), boite);
}

TEST_F(PassesFixture, DirectCallWhileABatchIsInFlightComesBeforeThatBatch)
{
    EnvironmentPasses passes(temps, passeNuages);
    passes.render(mer(*planMer), drapeau(*planDrapeau));
    passeDirecte(mer(*planMer), planMer->data(), temps);
    passes.render(mer(*planMer), drapeau(*planDrapeau));
    passes.finish();

    passeDirecte(mer(*ref.mer), ref.mer->data(), ref.temps);
    ref.lot();
    ref.lot();
    EXPECT_EQ(temps, ref.temps);
    expectMemeMaillage(planMer->data(), ref.mer->data());
    expectMemeMaillage(planDrapeau->data(), ref.drapeau->data());
    EXPECT_EQ(nuages, 2);
}

TEST_F(PassesFixture, FailingFlagPassKeepsItsPartialHeightsAndTheOthersGoOn)
{
    // A flag subdivided 3 x 6 waved as 6 x 6 runs out of vertices in every pass.
    planDrapeau = plan(3, 6);
    ref.drapeau = plan(3, 6);
    EnvironmentPasses passes(temps, passeNuages);
    for (int k = 0; k < 3; ++k)
        passes.render(mer(*planMer), drapeau(*planDrapeau));
    passes.finish();
    for (int k = 0; k < 3; ++k)
        ref.lot();
    EXPECT_EQ(temps, ref.temps);
    EXPECT_EQ(temps, float(double(float(double(float(0.007)) + 0.007)) + 0.007)) << "only the sea advances it";
    expectMemeMaillage(planMer->data(), ref.mer->data());
    expectMemeMaillage(planDrapeau->data(), ref.drapeau->data());
    EXPECT_EQ(nuages, 3);
}

TEST_F(PassesFixture, PlaneRebuiltBetweenBatchesIsWavedOnItsNewGrid)
{
    EnvironmentPasses passes(temps, passeNuages);
    passes.render(mer(*planMer), drapeau(*planDrapeau));
    passes.render(mer(*planMer), drapeau(*planDrapeau));
    planMer->setSubdivisionsWidth(20);
    planMer->setSubdivisionsHeight(20);
    passes.render(mer(*planMer, 20), drapeau(*planDrapeau));
    passes.render(mer(*planMer, 20), drapeau(*planDrapeau));
    passes.finish();

    ref.lot();
    ref.mer->setSubdivisionsWidth(20);
    ref.mer->setSubdivisionsHeight(20);
    ref.lot(50, 6); // the batch started before the rebuild lands on the new grid, as a direct call would
    ref.lot(20, 6);
    ref.lot(20, 6);
    EXPECT_EQ(temps, ref.temps);
    expectMemeMaillage(planMer->data(), ref.mer->data());
    expectMemeMaillage(planDrapeau->data(), ref.drapeau->data());
}

TEST_F(PassesFixture, ManyRendersWhileThisThreadReadsThePublishedBuffers)
{
    EnvironmentPasses passes(temps, passeNuages);
    const std::size_t couche = 51 * 51;
    for (int k = 0; k < 200; ++k) {
        passes.render(mer(*planMer), drapeau(*planDrapeau));
        // Read everything the renderer would, while the background thread writes its own buffers.
        const auto& v = planMer->data().vertices();
        for (std::size_t i = 0; i < couche; ++i)
            ASSERT_EQ(v[i].position.z, v[couche + i].position.z);
        ASSERT_EQ(nuages, k);
        for (const auto& d : planDrapeau->data().vertices())
            ASSERT_TRUE(std::isfinite(d.normal.x));
    }
    passes.finish();
    for (int k = 0; k < 200; ++k)
        ref.lot();
    EXPECT_EQ(temps, ref.temps);
    expectMemeMaillage(planMer->data(), ref.mer->data());
}
