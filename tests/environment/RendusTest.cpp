// The render handlers of the sea and the ground: overlays, and one environment batch per render of the sea.
#include "FormeEssai.h"
#include "engine/render/Context3D.h"
#include "environment/AnimerSurface.h"

#include <gtest/gtest.h>

#include <vector>

using engine::scene::MeshData;

namespace {

// Records every line drawing, with the height of the mesh's first vertex at that moment.
class ContexteEnregistreur : public engine::render::Context3D {
public:
    struct Trace {
        const MeshData* maillage;
        const engine::scene::MaterialSource* materiau;
        float opacite;
        float premiereHauteur;
    };
    std::vector<Trace> traces;

    void drawLines(const MeshData& mesh, const engine::scene::MaterialSource* material, float opacity) override
    {
        traces.push_back({&mesh, material, opacity, mesh.vertices().at(0).position.z});
    }
};

class Rendus : public ::testing::Test {
protected:
    std::unique_ptr<TfPrincipale> forme = essai::nouvelleForme();
    ContexteEnregistreur contexte;

    void rendreMer() { forme->pMerRender(*forme->pMer, contexte); }
    void rendreSol() { forme->mSolRender(*forme->mSol, contexte); }
};

} // namespace

TEST_F(Rendus, OverlaysOnlyWhenCheckedInTheirColoursAtQuarterOpacity)
{
    struct Cas {
        bool coche;
        bool mer;
    };
    for (const Cas c : {Cas{false, true}, Cas{false, false}, Cas{true, true}, Cas{true, false}}) {
        SCOPED_TRACE(testing::Message() << "checked " << c.coche << ", sea " << c.mer);
        forme->cbGrille->isChecked = c.coche;
        contexte.traces.clear();
        c.mer ? rendreMer() : rendreSol();
        if (!c.coche) {
            EXPECT_TRUE(contexte.traces.empty());
            continue;
        }
        ASSERT_EQ(contexte.traces.size(), 1u);
        const auto& t = contexte.traces[0];
        EXPECT_EQ(t.maillage, c.mer ? &forme->pMer->data() : &forme->mSol->data());
        EXPECT_EQ(t.materiau, c.mer ? static_cast<const engine::scene::MaterialSource*>(forme->mCouleurToitPhare)
                                    : forme->couleurMaillage);
        EXPECT_EQ(t.opacite, 0.25f);
    }
}

TEST_F(Rendus, SeaOverlayShowsTheBufferTheSeaWasDrawnFrom)
{
    forme->cbGrille->isChecked = true;
    rendreMer();
    for (int k = 0; k < 5; ++k) {
        const float dessinee = forme->pMer->data().vertices()[0].position.z;
        rendreMer();
        EXPECT_EQ(contexte.traces.back().premiereHauteur, dessinee);
        EXPECT_NE(forme->pMer->data().vertices()[0].position.z, dessinee) << "the next batch came after it";
    }
}

TEST_F(Rendus, EveryRenderOfTheSeaAppliesOneBatchOfThePreviousRender)
{
    // The passes run whether or not the overlay is shown.
    forme->cbGrille->isChecked = false;
    forme->tbNuages->setValue(30);
    const std::size_t nuagesAuDepart = forme->dmyNuages->childrenCount() - 1;
    ASSERT_EQ(nuagesAuDepart, 0u);

    // The same passes run directly on copies of the two planes.
    engine::scene::Plane mer, drapeau;
    mer.data().assign(forme->pMer->data());
    drapeau.data().assign(forme->pDrapeau->data());
    float temps = forme->temps;

    const int rendus = 40;
    for (int k = 1; k <= rendus; ++k) {
        rendreMer();
        if (k == 1)
            continue;
        environment::animerMaillage(mer.data(), {0, 0, forme->pMer->position().z}, {25, 25, 0}, {0.007f, 0.1f, 5}, 50,
                                    temps);
        environment::animerMaillage(drapeau.data(), {}, {3, 3, 0}, {0.001f, 0.9f, 20}, 6, temps);
        ASSERT_EQ(forme->temps, temps) << "render " << k;
        ASSERT_EQ(forme->dmyNuages->childrenCount() - 1, std::min<std::size_t>(std::size_t(k - 1), 30));
    }
    EXPECT_NEAR(forme->temps, (rendus - 1) * 0.014f, 1e-5f);
    for (std::size_t i = 0; i < mer.data().vertices().size(); ++i)
        ASSERT_EQ(forme->pMer->data().vertices()[i].position, mer.data().vertices()[i].position) << i;
    for (std::size_t i = 0; i < drapeau.data().vertices().size(); ++i)
        ASSERT_EQ(forme->pDrapeau->data().vertices()[i].normal, drapeau.data().vertices()[i].normal) << i;
}

// A render of the main view as the renderer runs it: the view's hook, then the meshes drawn from their vertex
// buffers, then the sea's handler. The waves and clouds of the passes started at one render are drawn in the
// next one.
TEST_F(Rendus, PassesStartedAtOneRenderAreDrawnInTheNext)
{
    forme->tbNuages->setValue(30);
    engine::scene::Plane mer, drapeau;
    mer.data().assign(forme->pMer->data());
    drapeau.data().assign(forme->pDrapeau->data());
    float temps = forme->temps;

    for (int k = 1; k <= 6; ++k) {
        forme->viewport->onBeforeRender();
        // What this render draws: the passes of renders 1 to k - 1, one of each per render.
        for (std::size_t i = 0; i < mer.data().vertices().size(); ++i)
            ASSERT_EQ(forme->pMer->data().vertices()[i].position, mer.data().vertices()[i].position)
                << "render " << k << ", sea vertex " << i;
        for (std::size_t i = 0; i < drapeau.data().vertices().size(); ++i)
            ASSERT_EQ(forme->pDrapeau->data().vertices()[i].position, drapeau.data().vertices()[i].position)
                << "render " << k << ", flag vertex " << i;
        ASSERT_EQ(forme->temps, temps) << "render " << k;
        ASSERT_EQ(forme->dmyNuages->childrenCount() - 1, std::size_t(k - 1)) << "render " << k;
        rendreMer();
        environment::animerMaillage(mer.data(), {0, 0, forme->pMer->position().z}, {25, 25, 0}, {0.007f, 0.1f, 5}, 50,
                                    temps);
        environment::animerMaillage(drapeau.data(), {}, {3, 3, 0}, {0.001f, 0.9f, 20}, 6, temps);
    }
    // The minimap's view draws none of them and applies nothing.
    EXPECT_FALSE(forme->viewportCarte->onBeforeRender);
}

TEST_F(Rendus, NothingMovesWhileTheSeaIsNotRendered)
{
    rendreMer();
    rendreMer();
    const float temps = forme->temps;
    const auto version = forme->pMer->data().version();
    const auto nuages = forme->dmyNuages->childrenCount();
    for (int k = 0; k < 5; ++k)
        rendreSol();
    EXPECT_EQ(forme->temps, temps);
    EXPECT_EQ(forme->pMer->data().version(), version);
    EXPECT_EQ(forme->dmyNuages->childrenCount(), nuages);
}

TEST_F(Rendus, ManyRendersWhileTheRenderThreadReadsEveryBuffer)
{
    forme->cbGrille->isChecked = true;
    for (int k = 0; k < 150; ++k) {
        rendreMer();
        double somme = 0;
        for (const auto* plan : {forme->pMer, forme->pDrapeau})
            for (const auto& v : plan->data().vertices())
                somme += v.position.z + v.normal.z + v.tangent.x;
        for (std::size_t i = 1; i < forme->dmyNuages->childrenCount(); ++i)
            somme += dynamic_cast<engine::scene::Object3D*>(forme->dmyNuages->child(i))->position().x;
        ASSERT_TRUE(std::isfinite(somme));
    }
    EXPECT_EQ(contexte.traces.size(), 150u);
}
