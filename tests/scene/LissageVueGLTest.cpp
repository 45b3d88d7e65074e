// The island from the walker's eye at design size, smoothed by the edge filter, judged against 4x multisampling
// of the same frame.
#include "app/Principale.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DockLayout.h"
#include "support/GLTest.h"
#include "support/SmoothingJudgement.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::image::Bitmap;
using engine::render::Antialiasing;
using engine::render::Renderer;
using engine::render::TerrainDrawing;

namespace {

// The form past its first frame and its first ticks (the minimap taken, the walker's camera on, the sky shown),
// with 30 clouds drifting, as the benchmark draws it; then held still: each render of the sea otherwise moves
// the waves, the flag and the clouds on. The clouds take the same places on every run, so that a failure can be
// seen again.
class LissageVue : public tidewick::testing::GLTest {
protected:
    LissageVue()
    {
        forme.aleatoire.seed(1);
        forme.tbNuages->setValue(30);
        engine::ui::dockLayout(forme);
        image(multisampled, 4);
        forme.animationClock.reset(0);
        for (int k = 1; k <= 10; ++k)
            forme.animationClock.advance(0.01 * k);
        for (int k = 0; k < 10; ++k)
            forme.AnimerNuages();
        image(multisampled, 4);
        forme.pMer->onRender = nullptr;
    }

    Bitmap image(Renderer& renderer, int echantillons)
    {
        engine::ui::Viewport3D& vue = *forme.viewport;
        vue.multisample = echantillons;
        const int largeur = int(std::lround(vue.bounds.width)), hauteur = int(std::lround(vue.bounds.height));
        renderer.render(vue, largeur, hauteur);
        return vue.context->copyToBitmap(largeur, hauteur);
    }

    TfPrincipale forme{TIDEWICK_SOURCE_DIR "/textures"};
    Renderer multisampled{TerrainDrawing::LevelOfDetail, Antialiasing::Multisample};
    Renderer filtered{TerrainDrawing::LevelOfDetail, Antialiasing::EdgeFilter};
};

} // namespace

// All round from the start: the sea's horizon, the hill's crest, the flag and its pole, the trees. A level
// horizon or an upright pole that multisampling blends over a fraction of a pixel leaves a one-sample picture
// no hint of that fraction, so single views vary (0.26 to 0.6 of the one-sample error); the criterion holds
// over the turn.
TEST_F(LissageVue, FilteredEyeViewIsCloserToMultisamplingOnEdgesAndNoFartherAwayFromThem)
{
    tidewick::testing::SmoothingJudgement judgement;
    for (int turn = 0; turn < 360; turn += 45) {
        forme.dmyJoueurOrientation->setRotationAngleY(float(turn));
        const Bitmap reference = image(multisampled, 4);
        const Bitmap plain = image(multisampled, 1);
        judgement.add(reference, plain, image(filtered, 4));
    }
    ASSERT_GT(judgement.plainOnEdges.count, 5000) << "the views should have edges";
    EXPECT_TRUE(tidewick::testing::meetsSmoothingCriterion(judgement));
}
