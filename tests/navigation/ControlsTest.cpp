// Steering: the keys and the wheel on the speed slider and the heading, the drag that turns the view, the
// minimap zoom, and the extra step that pointer and zoom events take.
#include "FormeEnMarche.h"
#include "support/NearestFloat.h"

#include <gtest/gtest.h>

#include <vector>

using engine::PointF;

using engine::ui::LeftButton;
using engine::ui::MiddleButton;
using engine::ui::RightButton;
using essai::FormeEnMarche;

// The slider runs from -1 to 1. Up lowers the value and Down raises it by 0.02, and a step that
// would pass an end stops there. Left, Right and other keys leave the speed alone.
TEST(Clavier, KeysStepTheSpeedWithinItsBounds)
{
    FormeEnMarche form;
    const struct {
        float depart;
        int touche;
        float vitesse;
    } cas[] = {
        {0, engine::ui::KeyUp, -0.02f},
        {0, engine::ui::KeyDown, 0.02f},
        {-1, engine::ui::KeyUp, -1},
        {1, engine::ui::KeyDown, 1},
        {-0.98f, engine::ui::KeyUp, -1},
        {0.5f, engine::ui::KeyUp, 0.48f},
        {0.5f, engine::ui::KeyEscape, 0},
        {-1, engine::ui::KeyEscape, 0},
        {0.32f, engine::ui::KeyLeft, 0.32f},
        {0.32f, engine::ui::KeyRight, 0.32f},
        {0.32f, 'A', 0.32f},
        {0.32f, 13, 0.32f},
    };
    // Each case sets the slider afresh, so no rounding carries over from the case before. The
    // comparison is exact: 0.5 less one step must be the very float 0.48f.
    for (const auto& c : cas) {
        form->tbVitesse->setValue(c.depart);
        form->FormKeyDown(c.touche);
        EXPECT_EQ(form->tbVitesse->value(), c.vitesse) << "key " << c.touche << " from " << c.depart;
    }
    form->tbVitesse->setValue(0);
    for (int i = 0; i < 10; ++i)
        form->FormKeyDown(engine::ui::KeyUp);
    // Ten float steps of 0.02 make 0.19999999553, whose nearest float lies below 0.2.
    EXPECT_EQ(form->tbVitesse->value(), -0.1999999881f) << "each repeat is one step";
    // Ten repeats have left a value that is no round decimal, so stepping back could miss zero.
    // Escape has to set 0 outright.
    form->FormKeyDown(engine::ui::KeyEscape);
    EXPECT_EQ(form->tbVitesse->value(), 0.0f) << "Escape stops exactly";
}

// The Down arrow walks the whole slider from -1 to 1 one step at a time, and the Up arrow walks it back over
// the same values: the float nearest each multiple of the float step (halves to the even float).
TEST(Clavier, KeysWalkTheWholeSliderOverTheFloatMultiplesOfTheStep)
{
    FormeEnMarche form;
    // The step is the float 0.02f, slightly below 0.02, held in a wider type so that k * pas is
    // exact and is rounded only once, in nearestFloat. Starting from the decimal 0.02 would expect
    // 0.2f after ten steps, where the slider gives the float just below it.
    const long double pas = 0.02f;
    std::vector<float> montee;
    form->tbVitesse->setValue(-1);
    montee.push_back(form->tbVitesse->value());
    // k counts steps from zero, and -50 is already stored as the start value, so the first press
    // lands on -49. At k = 50 the product is about 0.99999998, whose nearest float is 1, so the
    // walk ends exactly on the bound.
    for (int k = -49; k <= 50; ++k) {
        form->FormKeyDown(engine::ui::KeyDown);
        montee.push_back(form->tbVitesse->value());
        EXPECT_EQ(montee.back(), tidewick::testing::nearestFloat(k * pas)) << k << " steps";
    }
    ASSERT_EQ(montee.size(), 101u);
    EXPECT_EQ(montee.front(), -1.0f);
    EXPECT_EQ(montee.back(), 1.0f);
    // montee[i] holds the value at i - 50 steps. The slider already stands on entry 100, so the
    // first Up must give entry 99.
    for (int i = 99; i >= 0; --i) {
        form->FormKeyDown(engine::ui::KeyUp);
        EXPECT_EQ(form->tbVitesse->value(), montee[std::size_t(i)]) << "back down to " << i - 50 << " steps";
    }
}

// The yaw stays within one turn: Left from 0 gives 359, and Right from 359.5 gives 0.5.
TEST(Clavier, ArrowsTurnByOneDegreeAndEveryKeyAimsTheCone)
{
    FormeEnMarche form;
    form->dmyJoueur->setRotationAngleX(20);
    const struct {
        float yaw;
        int touche;
        float attendu;
    } cas[] = {
        {10, engine::ui::KeyLeft, 9},         {10, engine::ui::KeyRight, 11}, {0, engine::ui::KeyLeft, 359},
        {359.5f, engine::ui::KeyRight, 0.5f}, {42, engine::ui::KeyUp, 42},    {42, 'Q', 42},
        {42, engine::ui::KeyEscape, 42},
    };
    for (const auto& c : cas) {
        form->dmyJoueurOrientation->setRotationAngleY(c.yaw);
        // The cone starts at an angle that no case expects, so keys that do not turn the walker,
        // such as 'Q' at yaw 42, must still copy the yaw to it.
        form->sPositionJoueur->setRotationAngleZ(123);
        form->FormKeyDown(c.touche);
        EXPECT_FLOAT_EQ(form->dmyJoueurOrientation->rotationAngle().y, c.attendu) << "key " << c.touche;
        EXPECT_FLOAT_EQ(form->sPositionJoueur->rotationAngle().z, c.attendu) << "key " << c.touche;
        EXPECT_EQ(form->dmyJoueur->rotationAngle().x, 20.0f) << "the pitch never changes";
    }
}

// The cases fit one 0.02 step per 40 units of delta, rounded to the nearest step, with the sign
// reversed: 120 gives three steps down, 30 gives one, and 10 or -19 none. The result is held
// within -1 and 1.
TEST(Molette, WheelChangesTheSpeedBySnappedStepsAndNothingElse)
{
    FormeEnMarche form;
    const struct {
        float depart;
        int delta;
        float vitesse;
    } cas[] = {
        {0, 120, -0.06f}, {0, -120, 0.06f},   {0, 10, 0},        {0, -19, 0},
        {0, 30, -0.02f},  {0.5f, 240, 0.38f}, {-0.98f, 120, -1}, {0.98f, -2000, 1},
    };
    const glm::vec3 place = form->dmyJoueurOrientation->position();
    for (const auto& c : cas) {
        form->tbVitesse->setValue(c.depart);
        // The yaw is not 77, so a wheel event that aimed the cone as a key press does would show
        // here.
        form->sPositionJoueur->setRotationAngleZ(77);
        form->viewportMouseWheel(c.delta);
        EXPECT_EQ(form->tbVitesse->value(), c.vitesse) << "delta " << c.delta << " from " << c.depart;
        EXPECT_EQ(form->sPositionJoueur->rotationAngle().z, 77.0f);
    }
    EXPECT_EQ(form->dmyJoueurOrientation->position(), place) << "the wheel takes no step";
}

// A drag across the whole view turns half a turn; downward lowers the pitch; the end point becomes the start.
TEST(Souris, LeftDragTurnsTheViewByTheDistanceMoved)
{
    FormeEnMarche form;
    form->viewportMouseDown(LeftButton, 0, 100);
    EXPECT_EQ(form->posDepartCurseur(), (PointF{0, 100}));
    form->viewportMouseMove(LeftButton, 800, 100);
    EXPECT_FLOAT_EQ(form->dmyJoueurOrientation->rotationAngle().y, 180);
    EXPECT_FLOAT_EQ(form->sPositionJoueur->rotationAngle().z, 180);
    EXPECT_EQ(form->dmyJoueur->rotationAngle().x, 0.0f);
    EXPECT_EQ(form->posDepartCurseur(), (PointF{800, 100}));

    // Measured from the last end point, 200 of 800 pixels to the left takes 45 degrees off the yaw
    // of 180. The pitch wraps as the yaw does, so 90 below zero reads 270.
    form->viewportMouseMove(LeftButton, 600, 340);
    EXPECT_FLOAT_EQ(form->dmyJoueurOrientation->rotationAngle().y, 135);
    EXPECT_FLOAT_EQ(form->dmyJoueur->rotationAngle().x, 270) << "240 pixels down is 90 degrees down";
    // The buttons arrive as a mask: a drag with Left and Right held together still turns the view.
    form->viewportMouseMove(LeftButton | RightButton, 600, 100);
    EXPECT_FLOAT_EQ(form->dmyJoueur->rotationAngle().x, 0);

    // The scale follows the view's current size.
    form->viewport->bounds = {0, 0, 400, 480};
    // 100 pixels are now a quarter of the 400-pixel width, so the yaw gains 45 degrees; at the
    // former width it would gain 22.5.
    form->viewportMouseMove(LeftButton, 700, 100);
    EXPECT_FLOAT_EQ(form->dmyJoueurOrientation->rotationAngle().y, 180);
}

// At yaw 0 a speed of -1 moves the walker by +1 along Z per step, so the position counts the
// events. The start point {5, 5} is a marker that only a left press or drag may replace.
TEST(Souris, OtherButtonsAndFreeMovesTurnNothingButTakeAStep)
{
    FormeEnMarche form;
    form->tbVitesse->setValue(-1);
    form->setPosDepartCurseur({5, 5});
    struct Evenement {
        void (TfPrincipale::*gestionnaire)(int, float, float);
        int boutons;
    };
    const Evenement evenements[] = {{&TfPrincipale::viewportMouseDown, RightButton},
                                    {&TfPrincipale::viewportMouseDown, MiddleButton},
                                    {&TfPrincipale::viewportMouseMove, 0},
                                    {&TfPrincipale::viewportMouseMove, RightButton}};
    float z = 0;
    for (const Evenement& e : evenements) {
        ((*form).*e.gestionnaire)(e.boutons, 300, 200);
        z += 1;
        EXPECT_EQ(form->posDepartCurseur(), (PointF{5, 5}));
        EXPECT_EQ(form->dmyJoueurOrientation->rotationAngle().y, 0.0f);
        EXPECT_EQ(form->dmyJoueur->rotationAngle().x, 0.0f);
        EXPECT_NEAR(form->dmyJoueurOrientation->position().z, z, 1e-5f) << "one step per event";
    }
    // A left press records the start point and takes the extra step as well.
    form->viewportMouseDown(LeftButton, 300, 200);
    EXPECT_EQ(form->posDepartCurseur(), (PointF{300, 200}));
    EXPECT_NEAR(form->dmyJoueurOrientation->position().z, z + 1, 1e-5f);

    // At speed 0 the nudge stands the walker where it is.
    form->tbVitesse->setValue(0);
    form->viewportMouseMove(0, 1, 1);
    EXPECT_NEAR(form->dmyJoueurOrientation->position().z, z + 1, 1e-5f);
}

// The camera goes to minus the zoom value and the cone 10 units above that: 100 gives -100 and
// -90. A value of 5 is raised to the lower limit of 11, hence -11 and -1. The speed of -0.5 makes
// each event add 0.5 to Z.
TEST(Zoom, SliderPlacesTheMinimapCameraAndConeAndTakesAStep)
{
    FormeEnMarche form;
    form->tbVitesse->setValue(-0.5);
    const struct {
        double valeur;
        float camera, cone;
    } cas[] = {{11, -11, -1}, {300, -300, -290}, {100, -100, -90}, {5, -11, -1}, {157.25, -157.25f, -147.25f}};
    float z = 0;
    for (const auto& c : cas) {
        form->tbZoomCarte->setValue(c.valeur);
        form->tbZoomCarteTracking();
        z += 0.5f;
        EXPECT_EQ(form->Camera2->position().y, c.camera) << c.valeur;
        EXPECT_EQ(form->sPositionJoueur->position().y, c.cone) << c.valeur;
        EXPECT_NEAR(form->dmyJoueurOrientation->position().z, z, 1e-5f) << "one step per zoom event";
    }
}

// The nudge re-applies the sky's angle too, but a hidden sky stays stopped.
TEST(Relance, ProcessesTheThreeAnimationsWithoutAdvancingThem)
{
    TfPrincipale form(TIDEWICK_SOURCE_DIR "/textures");
    int jours = 0;
    // The callback counts how often the day animation is processed, which its unchanged time alone
    // could not show.
    form.faniJourNuit->onProcess = [&jours](engine::anim::FloatAnimation&) { ++jours; };
    form.faniCiel->processTick(0, 0);
    ASSERT_FALSE(form.faniCiel->running()) << "the hidden sky stops its animation";
    // The time is read before the two nudges, so one that advanced the animation would fail the
    // comparison below.
    const double tempsJour = form.faniJourNuit->currentTime();
    form.RelancerAnimations();
    form.RelancerAnimations();
    EXPECT_EQ(jours, 2);
    EXPECT_EQ(form.faniJourNuit->currentTime(), tempsJour);
    EXPECT_FALSE(form.faniCiel->running());
    EXPECT_TRUE(form.debut) << "the tick ran but waited for a frame";
}
