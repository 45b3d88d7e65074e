// The simulation tick: the first tick waits for an overhead frame and moves nothing; later ticks step along the
// walking axis, stand the walker on the ground, refuse steps into objects and move the minimap marker.
#include "FormeEnMarche.h"
#include "support/NearVectors.h"

#include <gtest/gtest.h>

using engine::Point3D;

using essai::FormeEnMarche;

namespace {

// Where the walker stands on the ground at (x, z): 0.5 + 1.4 above the surface.
float debout(TfPrincipale& form, float x, float z)
{
    return static_cast<float>(form.CalculerHauteur({x, 0, z}) - 0.5L - 1.4L);
}

} // namespace

TEST(PremierTick, WaitsForAFrameDrawnThroughTheOverheadCamera)
{
    TfPrincipale form(TIDEWICK_SOURCE_DIR "/textures");
    form.viewport->bounds = {0, 0, 800, 480};
    form.tbVitesse->setValue(-1);
    const essai::ImageFixe image;

    auto attend = [&form](const char* quoi) {
        form.faniPrincipaleProcess();
        EXPECT_TRUE(form.debut) << quoi;
        EXPECT_EQ(form.viewport->camera, form.Camera3) << quoi;
        EXPECT_FALSE(form.sCiel->visible()) << quoi;
        EXPECT_TRUE(form.imgCarte->bitmap.isEmpty()) << quoi;
        EXPECT_EQ(form.dmyJoueurOrientation->position(), glm::vec3(0)) << quoi;
        EXPECT_EQ(form.dmyPositionJoueurCarte->position(), glm::vec3(0)) << quoi;
    };
    attend("no frame yet");
    form.viewport->framesRendered = 1;
    form.viewport->lastFrameCamera = form.Camera3;
    attend("a frame counted but no picture kept");
    form.viewport->context = &image;
    form.viewport->lastFrameCamera = form.Camera1;
    attend("the last frame through another camera");
    form.viewport->lastFrameCamera = form.Camera3;
    form.viewport->framesRendered = 0;
    attend("no frame rendered");

    form.viewport->framesRendered = 1;
    form.faniPrincipaleProcess();
    EXPECT_FALSE(form.debut);
    EXPECT_EQ(form.viewport->camera, form.Camera1);
    EXPECT_TRUE(form.sCiel->visible());
    EXPECT_EQ(form.imgCarte->bitmap.width(), 800);
    EXPECT_EQ(form.dmyJoueurOrientation->position(), glm::vec3(0)) << "the first tick moves nothing";
    EXPECT_EQ(form.dmyPositionJoueurCarte->position(), glm::vec3(0));

    form.faniPrincipaleProcess();
    expectNear(form.dmyJoueurOrientation->position(), {0, debout(form, 0, 1), 1}, 1e-5f, "the second tick walks");
}

TEST(Tick, SpeedZeroStandsTheWalkerOnTheGroundWhereItIs)
{
    FormeEnMarche form;
    form->dmyJoueurOrientation->setPosition(glm::vec3{-60, -100, 12});
    form->faniPrincipaleProcess();
    const float sol = form->CalculerHauteur({-60, 0, 12});
    ASSERT_LT(sol, 22.0f) << "the point must be on land";
    EXPECT_EQ(form->dmyJoueurOrientation->position(), glm::vec3(-60, debout(*form, -60, 12), 12));
    EXPECT_NEAR(form->dmyJoueurOrientation->position().y, sol - 1.9f, 1e-5f);
    EXPECT_EQ(form->dmyPositionJoueurCarte->position(), glm::vec3(-60, -50, 12));
    EXPECT_EQ(form->dmyProchainePosition->position(), glm::vec3(-60, -50, 12)) << "the probe rests at the marker level";
}

// Beyond the ground there is no edge: the walker goes on 1.9 above the sea surface.
TEST(Tick, BeyondTheGroundTheWalkerStaysAboveTheSea)
{
    FormeEnMarche form;
    form->dmyJoueurOrientation->setPosition(glm::vec3{300, 0, -400});
    form->faniPrincipaleProcess();
    EXPECT_EQ(form->dmyJoueurOrientation->position(), glm::vec3(300, 20.1f, -400));
}

// A step is the speed times the unit axis from the pivot to the eye: with the eye behind the pivot a negative
// speed walks along the line of sight, and the pitch tilts the axis.
TEST(Tick, StepFollowsTheHeadingAndThePitch)
{
    const struct {
        float yaw, pitch, vitesse;
        glm::vec3 direction;
        glm::vec2 pas; // horizontal move (X, Z)
    } cas[] = {
        {0, 0, -1, {0, 0, -1}, {0, 1}},
        {0, 0, 0.5f, {0, 0, -1}, {0, -0.5f}},
        {90, 0, -1, {-1, 0, 0}, {1, 0}},
        {180, 0, -0.4f, {0, 0, 1}, {0, -0.4f}},
        {0, 30, -1, {0, 0.5f, -0.8660254f}, {0, 0.8660254f}},
        {0, 90, -1, {0, 1, 0}, {0, 0}},
        {0, 270, 1, {0, -1, 0}, {0, 0}},
    };
    for (const auto& c : cas) {
        FormeEnMarche form;
        form->dmyJoueurOrientation->setRotationAngleY(c.yaw);
        form->dmyJoueur->setRotationAngleX(c.pitch);
        form->tbVitesse->setValue(c.vitesse);
        expectNear(form->direction().vec(), c.direction, 1e-5f, "direction");
        form->faniPrincipaleProcess();
        const glm::vec3 p = form->dmyJoueurOrientation->position();
        EXPECT_NEAR(p.x, c.pas.x, 1e-5f) << "yaw " << c.yaw << " pitch " << c.pitch;
        EXPECT_NEAR(p.z, c.pas.y, 1e-5f) << "yaw " << c.yaw << " pitch " << c.pitch;
        EXPECT_EQ(p.y, debout(*form, p.x, p.z));
    }
}

TEST(Tick, WalkerWithTheEyeOnThePivotHasNoDirectionAndStays)
{
    FormeEnMarche form;
    form->Camera1->setPosition(glm::vec3{0, 0, 0});
    form->tbVitesse->setValue(-1);
    EXPECT_EQ(form->direction(), Point3D{});
    form->faniPrincipaleProcess();
    EXPECT_EQ(form->dmyJoueurOrientation->position(), glm::vec3(0, debout(*form, 0, 0), 0));
}

// A wall across the way, 3 ahead: the step to 2 lands inside its box and is refused, with the walker's place
// and height kept, the marker on the refused point and the wall named.
TEST(Tick, StepIntoAnObjectIsRefusedButTheMarkerShowsIt)
{
    FormeEnMarche form;
    auto* mur = form->mSol->emplaceChild<engine::scene::RoundedBox>("Mur");
    mur->setPosition(glm::vec3{0, 3, 0});
    mur->setSize(10, 2, 200);
    form->tbVitesse->setValue(-1);

    form->faniPrincipaleProcess();
    const glm::vec3 avant = form->dmyJoueurOrientation->position();
    EXPECT_EQ(avant, glm::vec3(0, debout(*form, 0, 1), 1));
    EXPECT_EQ(form->lblCollision->text, "");

    form->faniPrincipaleProcess();
    EXPECT_EQ(form->dmyJoueurOrientation->position(), avant);
    EXPECT_EQ(form->dmyPositionJoueurCarte->position(), glm::vec3(0, -50, 2));
    EXPECT_EQ(form->dmyProchainePosition->position(), glm::vec3(0, -50, 2));
    EXPECT_EQ(form->lblCollision->text, "Collision avec Mur");

    // Pushing on keeps the message; stopping clears it at the next tick.
    form->faniPrincipaleProcess();
    EXPECT_EQ(form->lblCollision->text, "Collision avec Mur");
    form->tbVitesse->setValue(0);
    form->faniPrincipaleProcess();
    EXPECT_EQ(form->lblCollision->text, "");
    EXPECT_EQ(form->dmyJoueurOrientation->position(), avant);
}

TEST(Tick, WithoutGroundTheWalkerStaysAndOnlyTheMarkerFollows)
{
    FormeEnMarche form;
    form->dmyJoueurOrientation->setPosition(glm::vec3{5, -7, 9});
    form->mSol->data().clear();
    form->tbVitesse->setValue(-1);
    form->lblCollision->text = "Collision avec Objet20";
    form->faniPrincipaleProcess();
    form->faniPrincipaleProcess();
    EXPECT_EQ(form->dmyJoueurOrientation->position(), glm::vec3(5, -7, 9));
    EXPECT_EQ(form->dmyPositionJoueurCarte->position(), glm::vec3(5, -50, 10));
    EXPECT_EQ(form->lblCollision->text, "Collision avec Objet20") << "no collision test without ground";
}

// The animation clock drives the tick through faniPrincipale's processing.
TEST(Tick, EveryClockEventOfTheMainAnimationIsOneStep)
{
    FormeEnMarche form;
    form->tbVitesse->setValue(-0.5);
    for (int i = 0; i < 4; ++i)
        form->animationClock.processAll(0.01);
    EXPECT_NEAR(form->dmyJoueurOrientation->position().z, 2.0f, 1e-6f);
}
