// The island's main view rendered by the real renderer (without its ground): the sea and the flag each render
// draws are those the passes of the previous render made.
#include "FormeEssai.h"
#include "engine/render/Renderer.h"
#include "environment/AnimerSurface.h"
#include "support/GLTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::scene::MeshData;
using engine::scene::Vertex;

std::vector<glm::vec3> positions(const MeshData& data)
{
    std::vector<glm::vec3> p;
    for (const Vertex& v : data.vertices())
        p.push_back(v.position);
    return p;
}

class RendusGL : public tidewick::testing::GLTest {
protected:
    RendusGL()
    {
        // The ground plays no part here and costs the software renderer most of a frame: it is left out.
        forme->mSol->data().assign(MeshData{});
        // Each mesh's handler runs right after the mesh is drawn, from the buffer it was drawn from.
        forme->pDrapeau->onRender = [this](engine::scene::Object3D&, engine::render::Context3D&) {
            drapeauDessine.push_back(positions(forme->pDrapeau->data()));
        };
        const auto pMerRender = forme->pMer->onRender;
        forme->pMer->onRender = [this, pMerRender](engine::scene::Object3D& mer, engine::render::Context3D& c) {
            merDessinee.push_back(positions(forme->pMer->data()));
            pMerRender(mer, c);
        };
    }

    std::unique_ptr<TfPrincipale> forme = essai::nouvelleForme();
    engine::render::Renderer renderer;
    std::vector<std::vector<glm::vec3>> merDessinee, drapeauDessine;
};

} // namespace

TEST_F(RendusGL, EachRenderDrawsTheWavesOfThePassesStartedAtThePreviousOne)
{
    engine::scene::Plane mer, drapeau;
    mer.data().assign(forme->pMer->data());
    drapeau.data().assign(forme->pDrapeau->data());
    float temps = forme->temps;
    forme->viewport->multisample = 1;
    const int rendus = 4;
    for (int k = 1; k <= rendus; ++k) {
        renderer.render(*forme->viewport, 40, 24);
        ASSERT_EQ(merDessinee.size(), std::size_t(k));
        ASSERT_EQ(drapeauDessine.size(), std::size_t(k));
        // Render k shows the passes started by renders 1 to k - 1.
        EXPECT_TRUE(merDessinee.back() == positions(mer.data())) << "sea of render " << k;
        EXPECT_TRUE(drapeauDessine.back() == positions(drapeau.data())) << "flag of render " << k;
        environment::animerMaillage(mer.data(), {0, 0, forme->pMer->position().z}, {25, 25, 0}, {0.007f, 0.1f, 5}, 50,
                                    temps);
        environment::animerMaillage(drapeau.data(), {}, {3, 3, 0}, {0.001f, 0.9f, 20}, 6, temps);
    }
    EXPECT_TRUE(merDessinee.front() != merDessinee.back()) << "the sea moved";
}
