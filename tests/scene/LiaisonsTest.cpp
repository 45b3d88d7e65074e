// Every event of the scene and the panel reaches the form's handler of that name, and nothing else is bound.
#include "app/Principale.h"
#include "engine/render/Context3D.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <unistd.h>

using engine::PointF;

namespace fs = std::filesystem;

namespace {

// Records the overlays a render handler draws.
class ContexteEnregistreur : public engine::render::Context3D {
public:
    // Keeps addresses, so a test can tell that the very mesh and material of the form were drawn,
    // not equal copies. They are good only while the form lives.
    struct Trait {
        const engine::scene::MeshData* mesh;
        const engine::scene::MaterialSource* material;
    };
    // The last argument is dropped: only what is drawn, and in which order, is recorded.
    void drawLines(const engine::scene::MeshData& mesh, const engine::scene::MaterialSource* material, float) override
    {
        traits.push_back({&mesh, material});
    }
    std::vector<Trait> traits;
};

// GoogleTest builds a new fixture for each test, so the slider, the counters and the walker start
// afresh every time.
class Liaisons : public ::testing::Test {
protected:
    Liaisons() : form(TIDEWICK_SOURCE_DIR "/textures")
    {
        // Past the first-frame set-up, so the pointer handlers' extra tick moves the walker.
        form.debut = false;
    }
    TfPrincipale form;
};

} // namespace

TEST_F(Liaisons, KeyboardWheelAndPointerReachTheirHandlers)
{
    // The two speeds build on each other: the key takes the slider from 0 to -0.02, then the wheel
    // adds 0.04 and leaves 0.02.
    form.onKeyDown(engine::ui::KeyUp);
    EXPECT_NEAR(form.tbVitesse->value(), -0.02f, 1e-6f); // FormKeyDown
    form.viewport->onMouseWheel(-80);
    EXPECT_NEAR(form.tbVitesse->value(), 0.02f, 1e-6f); // viewportMouseWheel

    // The pointer moves 40 along X only, which is enough to turn the walker's yaw away from zero.
    // The start point then follows the pointer.
    form.viewport->onMouseDown(engine::ui::LeftButton, 100, 200);
    EXPECT_EQ(form.posDepartCurseur(), (PointF{100, 200})); // viewportMouseDown
    form.viewport->onMouseMove(engine::ui::LeftButton, 140, 200);
    EXPECT_EQ(form.posDepartCurseur(), (PointF{140, 200})); // viewportMouseMove, through angleDeVue
    EXPECT_NE(form.dmyJoueurOrientation->rotationAngle().y, 0.0f);

    form.tbZoomCarte->setValue(200);
    form.tbZoomCarte->onTracking();
    EXPECT_EQ(form.Camera2->position().y, -200.0f); // tbZoomCarteTracking
}

TEST_F(Liaisons, AnimationsAndTimerReachTheirHandlers)
{
    form.faniJourNuit->onProcess(*form.faniJourNuit);
    EXPECT_EQ(form.lblHeure->text, "12:00"); // faniJourNuitProcess

    // A height of 7 is off the marker's level, so the -50 read afterwards can only come from the
    // tick.
    form.dmyPositionJoueurCarte->setPosition(glm::vec3(7, 7, 7));
    form.faniPrincipale->onProcess(*form.faniPrincipale);
    EXPECT_EQ(form.dmyPositionJoueurCarte->position().y, -50.0f); // faniPrincipaleProcess

    form.viewport->onPaint();
    form.viewport->onPaint();
    EXPECT_EQ(form.fps, 2); // viewportPaint
    ASSERT_EQ(form.timers.size(), 1u);
    // The bound function is called directly, so no time has to pass. It shows the two paints in
    // the caption and then clears the count.
    form.timers[0]->onTimer();
    EXPECT_EQ(form.caption, "Tidewick [FPS : 2]"); // tmFPSTimer
    EXPECT_EQ(form.fps, 0);

    // The other animations drive their property only.
    EXPECT_FALSE(form.aniEolienne->onProcess);
    EXPECT_FALSE(form.faniCiel->onProcess);
}

TEST_F(Liaisons, ClicksReachTheirHandlers)
{
    form.imgLumiere->onClick();
    EXPECT_TRUE(form.lJoueur->enabled); // imgLumiereClick
    EXPECT_EQ(form.FillRGBEffect2->color, 0xFFD01414u);

    // The capture goes to a captures folder under the current directory. The test therefore moves
    // into a folder named after its process, so that parallel runs do not meet, and moves back
    // before checking.
    const fs::path avant = fs::current_path();
    const fs::path dossier = fs::path(TIDEWICK_BINARY_DIR) / ("liaisons-" + std::to_string(::getpid()));
    fs::create_directories(dossier);
    fs::current_path(dossier);
    form.CaptureImageBTN->onClick();
    fs::current_path(avant);
    EXPECT_EQ(form.indicePhoto, 2); // CaptureImageBTNClick
    EXPECT_TRUE(fs::exists(dossier / "captures" / "capture1.png"));
    fs::remove_all(dossier);

    // Only the two icons take clicks.
    EXPECT_FALSE(form.imgNuages->onClick);
    EXPECT_FALSE(form.Image1->onClick);
    EXPECT_FALSE(form.RoundRect1->onClick);
    EXPECT_FALSE(form.tbVitesse->onTracking);
    EXPECT_FALSE(form.tbNuages->onTracking);
}

TEST_F(Liaisons, RendersOfTheGroundAndTheSeaReachTheirHandlers)
{
    ContexteEnregistreur contexte;
    // With the grid box unticked the handler runs but draws nothing, so both recorded entries come
    // from the later calls: ground first, then sea.
    form.mSol->onRender(*form.mSol, contexte);
    EXPECT_TRUE(contexte.traits.empty());
    form.cbGrille->isChecked = true;
    form.mSol->onRender(*form.mSol, contexte); // mSolRender
    form.pMer->onRender(*form.pMer, contexte); // pMerRender
    ASSERT_EQ(contexte.traits.size(), 2u);
    EXPECT_EQ(contexte.traits[0].mesh, &form.mSol->data());
    EXPECT_EQ(contexte.traits[0].material, form.couleurMaillage);
    EXPECT_EQ(contexte.traits[1].mesh, &form.pMer->data());
    EXPECT_EQ(contexte.traits[1].material, form.mCouleurToitPhare);

    // No other object of the scene has a render handler.
    const std::function<void(const engine::scene::Node&)> parcourir = [&](const engine::scene::Node& n) {
        if (auto* o = dynamic_cast<const engine::scene::Object3D*>(&n); o && o != form.mSol && o != form.pMer) {
            EXPECT_FALSE(o->onRender) << o->name();
        }
        for (std::size_t i = 0; i < n.childrenCount(); ++i)
            parcourir(*n.child(i));
    };
    // The walk starts at the form itself. Nodes that are not Object3D are not checked, but their
    // children still are.
    parcourir(form);
}
