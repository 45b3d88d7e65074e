// The control panel as the form builds it: tree, layout at design size, texts, hints, sliders, pictures, the
// minimap's own 3D view, the tick animation, the frame-rate timer and the form's settings.
#include "app/Principale.h"
#include "engine/ui/DockLayout.h"
#include "engine/ui/PointerInput.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using engine::PointF;

using namespace engine::ui;

namespace {

// Names come back in child order, so comparing two lists also checks the order of the siblings.
std::vector<std::string> nomsEnfants(const engine::scene::Node& parent)
{
    std::vector<std::string> noms;
    for (std::size_t i = 0; i < parent.childrenCount(); ++i)
        noms.push_back(parent.child(i)->name());
    return noms;
}

// Visits a control before its children. A child that is not a Control is passed over together with
// everything below it, so a control hanging under such a node would not be seen.
void chaqueControle(Control& racine, const std::function<void(Control&)>& f)
{
    f(racine);
    for (std::size_t i = 0; i < racine.childrenCount(); ++i)
        if (auto* c = dynamic_cast<Control*>(racine.child(i)))
            chaqueControle(*c, f);
}

// The form is only constructed here: no tick has run and nothing has been docked unless a test
// does so itself. Each test has its own form and may move sliders freely.
class Panneau : public ::testing::Test {
protected:
    Panneau() : form(TIDEWICK_SOURCE_DIR "/textures") {}
    TfPrincipale form;

    // The bounds are relative to the parent control, not to the window. For layVitesse, 610 + 50
    // and the right margin of 40 make the 700 of the body's width.
    struct Place {
        Control* controle;
        Align align;
        Margins marges;
        RectF bounds;
    };
    // One table serves both the places set by the constructor and those computed by docking. The
    // numbers follow from each other: layCarte starts at 5 + 57 + 10 = 72 after the clock label,
    // layOptions at 610 - 2 - 136 = 472, and lblTitre fills what is left from 72 + 225 = 297 to
    // 472. When a size or margin changes, its neighbours' rows must change too.
    std::vector<Place> places() const
    {
        return {
            {form.layIHM, Align::Bottom, {0, 0, 0, 0}, {0, 330, 800, 150}},
            {form.RoundRect1, Align::Client, {50, 0, 50, 5}, {50, 0, 700, 145}},
            {form.layVitesse, Align::Right, {2, 5, 40, 5}, {610, 5, 50, 135}},
            {form.tbVitesse, Align::Client, {0, 2, 0, 2}, {0, 2, 50, 131}},
            {form.lblHeure, Align::MostLeft, {5, 0, 0, 0}, {5, 0, 57, 145}},
            {form.layOptions, Align::Right, {0, 0, 0, 0}, {472, 0, 136, 145}},
            {form.layLumiere, Align::Top, {0, 0, 0, 0}, {0, 0, 136, 50}},
            {form.imgLumiere, Align::Client, {5, 10, 2, 7}, {5, 10, 129, 33}},
            {form.layCapture, Align::Top, {0, 0, 0, 0}, {0, 50, 136, 50}},
            {form.CaptureImageBTN, Align::Top, {5, 5, 0, 5}, {5, 5, 131, 36}},
            {form.layNuages, Align::Top, {0, 0, 0, 0}, {0, 100, 136, 24}},
            {form.imgNuages, Align::Left, {0, 0, 0, 0}, {0, 0, 50, 24}},
            {form.tbNuages, Align::Client, {0, 0, 5, 0}, {50, 0, 81, 24}},
            {form.cbGrille, Align::Bottom, {0, 0, 0, 6}, {0, 120, 136, 19}},
            {form.layCarte, Align::Left, {10, 5, 0, 5}, {72, 5, 225, 135}},
            {form.Rectangle1, Align::Client, {0, 2, 0, 2}, {0, 2, 225, 131}},
            {form.viewportCarte, Align::Client, {3, 3, 3, 3}, {3, 3, 219, 125}},
            {form.tbZoomCarte, Align::Right, {0, 0, 0, 0}, {200, 0, 19, 125}},
            {form.Image1, Align::None, {0, 0, 0, 0}, {-4, 4, 33, 25}},
            {form.lblTitre, Align::Client, {0, 0, 0, 0}, {297, 0, 175, 145}},
            {form.Label2, Align::Bottom, {0, 0, 0, 0}, {0, 104, 175, 41}},
            {form.lblCollision, Align::Top, {0, 0, 0, 0}, {0, 0, 800, 17}},
            {form.viewport, Align::Client, {0, 0, 0, 0}, {0, 0, 800, 480}},
        };
    }
};

} // namespace

TEST_F(Panneau, TreeFollowsTheFormDescription)
{
    // Expected children by parent name. An empty list states that the control has no children at
    // all, and a node whose name is not a key here is left out of the comparison.
    const std::map<std::string, std::vector<std::string>> arbre = {
        {"layIHM", {"RoundRect1"}},
        {"RoundRect1", {"layVitesse", "lblHeure", "layOptions", "layCarte", "lblTitre"}},
        {"layVitesse", {"tbVitesse"}},
        {"layOptions", {"layLumiere", "layCapture", "layNuages", "cbGrille"}},
        {"layLumiere", {"imgLumiere"}},
        {"imgLumiere", {"FillRGBEffect2"}},
        {"layCapture", {"CaptureImageBTN"}},
        {"CaptureImageBTN", {"FillRGBEffect3"}},
        {"layNuages", {"imgNuages", "tbNuages"}},
        {"imgNuages", {"FillRGBEffect4"}},
        {"layCarte", {"Rectangle1"}},
        {"Rectangle1", {"viewportCarte", "Image1"}},
        {"viewportCarte", {"dmyPositionJoueurCarte", "tbZoomCarte", "imgCarte"}},
        {"dmyPositionJoueurCarte", {"Camera2", "sPositionJoueur"}},
        {"Image1", {"FillRGBEffect1"}},
        {"lblTitre", {"Label2"}},
        {"Label2", {}},
        {"lblCollision", {}},
        {"tbVitesse", {}},
        {"tbNuages", {}},
        {"tbZoomCarte", {}},
        {"cbGrille", {}},
        {"imgCarte", {}},
    };
    std::map<std::string, std::vector<std::string>> obtenu;
    // A std::function rather than a plain lambda, because the body calls itself through the
    // captured name. A listed control missing from the tree leaves no entry in obtenu, so the two
    // maps differ and the test fails.
    const std::function<void(const engine::scene::Node&)> parcourir = [&](const engine::scene::Node& n) {
        if (arbre.count(n.name()))
            obtenu[n.name()] = nomsEnfants(n);
        for (std::size_t i = 0; i < n.childrenCount(); ++i)
            parcourir(*n.child(i));
    };
    parcourir(form);
    EXPECT_EQ(obtenu, arbre);
    // The main viewport is not a key in the map, so the two panel parts that hang from it have
    // their parent checked here.
    EXPECT_EQ(form.layIHM->parent(), form.viewport);
    EXPECT_EQ(form.lblCollision->parent(), form.viewport);
}

// Reads the bounds as the constructor left them, without calling dockLayout. The next test checks
// that docking arrives at the same numbers, so the table has to satisfy both.
TEST_F(Panneau, ControlsHaveTheirDesignPlaces)
{
    for (const Place& p : places()) {
        const std::string nom = p.controle->name();
        EXPECT_EQ(p.controle->align, p.align) << nom;
        EXPECT_EQ(p.controle->margins.left, p.marges.left) << nom;
        EXPECT_EQ(p.controle->margins.top, p.marges.top) << nom;
        EXPECT_EQ(p.controle->margins.right, p.marges.right) << nom;
        EXPECT_EQ(p.controle->margins.bottom, p.marges.bottom) << nom;
        EXPECT_EQ(p.controle->bounds, p.bounds) << nom;
    }
    EXPECT_EQ(form.bounds, (RectF{0, 0, 800, 480}));
}

TEST_F(Panneau, DockingTheDesignSizeGivesTheDesignPlaces)
{
    dockLayout(form);
    for (const Place& p : places())
        EXPECT_EQ(p.controle->bounds, p.bounds) << p.controle->name();
    // The body spans x 50 to 750 and y 330 to 475 of the window; the title gets what the sides leave.
    EXPECT_EQ(form.RoundRect1->absoluteRect(), (RectF{50, 330, 700, 145}));
    // Of the body's 700, the clock and minimap take 297 on the left and the options and speed
    // slider 228 on the right: 700 - 297 - 228 = 175.
    EXPECT_EQ(form.lblTitre->bounds.width, 175);
}

// Docking comes first because the points are window coordinates tested against the resulting
// bounds. The point (20, 420) lies within layIHM, which spans the full width from y 330, but left
// of the body at x 50, so layIHM itself must let the press through. Likewise (400, 400) falls on
// the title, yet the body answers.
TEST_F(Panneau, PressesOutsideThePanelReachThe3DView)
{
    dockLayout(form);
    // Over the collision strip, beside the panel's rounded body and over open sky.
    for (PointF p : {PointF{400, 5}, PointF{20, 420}, PointF{780, 470}, PointF{400, 200}})
        EXPECT_EQ(controlAt(form, p), form.viewport) << p.X << ", " << p.Y;
    // The body itself and its controls take the pointer; the minimap's view does not.
    EXPECT_EQ(controlAt(form, {400, 400}), form.RoundRect1);
    // In the body this is (150, 90), well inside the minimap's view and clear of its zoom slider,
    // which starts at window x 325. With the view's hitTest off, the frame around it answers.
    EXPECT_EQ(controlAt(form, {200, 420}), form.Rectangle1);
}

TEST_F(Panneau, TextsFontsColoursAndHints)
{
    struct Texte {
        const Label* label;
        std::string texte;
        Font police;
        engine::AlphaColor couleur;
        TextAlign alignement;
        std::string bulle;
    };
    const std::vector<Texte> textes = {
        {form.lblHeure, "", {18, true, false, false}, 0xFFFFFFFF, TextAlign::Center, "Heure dans le jeu"},
        {form.lblTitre, "Tidewick", {36, false, true, true}, 0, TextAlign::Center, ""},
        {form.Label2, "Par Quorvel", {0, false, false, false}, 0xFFFCE200, TextAlign::Center, ""},
        {form.lblCollision, "", {0, true, false, false}, 0xFFFA2525, TextAlign::Leading, ""},
    };
    for (const Texte& t : textes) {
        const std::string nom = t.label->name();
        EXPECT_EQ(t.label->text, t.texte) << nom;
        EXPECT_EQ(t.label->font.size, t.police.size) << nom;
        EXPECT_EQ(t.label->font.bold, t.police.bold) << nom;
        EXPECT_EQ(t.label->font.semibold, t.police.semibold) << nom;
        EXPECT_EQ(t.label->font.oblique, t.police.oblique) << nom;
        EXPECT_EQ(t.label->color, t.couleur) << nom;
        EXPECT_EQ(t.label->horizontalAlign, t.alignement) << nom;
    }
    EXPECT_EQ(form.cbGrille->text, "Voir le maillage");
    EXPECT_FALSE(form.cbGrille->isChecked);

    const std::map<std::string, std::string> bulles = {
        {"lblHeure", "Heure dans le jeu"},        {"imgLumiere", "Allumer la torche"},
        {"CaptureImageBTN", "Prendre une photo"}, {"imgNuages", "Couverture nuageuse"},
        {"tbNuages", "Plus ou moins de nuages"},
    };
    std::map<std::string, std::string> avecBulle;
    std::vector<std::string> main;
    // The whole form is walked instead of the five expected controls, so a hint or hand cursor on
    // any other control fails the test as well. The hand-cursor names are compared in visiting
    // order.
    chaqueControle(form, [&](Control& c) {
        if (!c.hint.empty())
            avecBulle[c.name()] = c.hint;
        if (c.handCursor)
            main.push_back(c.name());
    });
    EXPECT_EQ(avecBulle, bulles);
    EXPECT_EQ(main, (std::vector<std::string>{"imgLumiere", "CaptureImageBTN"}));
}

TEST_F(Panneau, SlidersStartWithTheirRangesAndValues)
{
    struct Curseur {
        const TrackBar* curseur;
        Orientation orientation;
        float min, max, frequence;
        float valeur;
    };
    // A frequency of 0 leaves the value unsnapped, as the 31.7 below shows for the clouds.
    for (const Curseur& c : {Curseur{form.tbVitesse, Orientation::Vertical, -1, 1, 0.02f, 0},
                             Curseur{form.tbNuages, Orientation::Horizontal, 0, 250, 0, 30},
                             Curseur{form.tbZoomCarte, Orientation::Vertical, 11, 300, 0, 100}}) {
        const std::string nom = c.curseur->name();
        EXPECT_EQ(c.curseur->orientation, c.orientation) << nom;
        EXPECT_EQ(c.curseur->min, c.min) << nom;
        EXPECT_EQ(c.curseur->max, c.max) << nom;
        EXPECT_EQ(c.curseur->frequency, c.frequence) << nom;
        EXPECT_EQ(c.curseur->value(), c.valeur) << nom;
    }
    // The speed snaps to its steps of 0.02; the others take any value in range.
    form.tbVitesse->setValue(0.031);
    // 0.031 is 1.55 steps of 0.02 and goes to the nearer one, 2 steps or 0.04; rounding down would
    // give 0.02.
    EXPECT_NEAR(form.tbVitesse->value(), 0.04f, 1e-7f);
    form.tbNuages->setValue(31.7);
    EXPECT_FLOAT_EQ(form.tbNuages->value(), 31.7f);
    // 5 is below the slider's minimum, so the value is held at 11.
    form.tbZoomCarte->setValue(5);
    EXPECT_EQ(form.tbZoomCarte->value(), 11);
}

TEST_F(Panneau, PicturesTintsAndTheBody)
{
    // Each version pairs a scale with the side in pixels of a square picture, which is why width
    // and height are both compared with the second number.
    struct Teinte {
        const Image* image;
        const FillRGBEffect* effet;
        engine::AlphaColor couleur;
        std::vector<std::pair<float, int>> versions;
    };
    // The side is 48 times the scale: 1.5 gives 72 and 4 gives 192.
    const std::vector<std::pair<float, int>> icones = {{1, 48}, {1.5f, 72}, {2, 96}, {3, 144}, {4, 192}};
    for (const Teinte& t : {Teinte{form.imgLumiere, form.FillRGBEffect2, 0xFFAE8220, icones},
                            Teinte{form.CaptureImageBTN, form.FillRGBEffect3, 0xFFAE8220, icones},
                            Teinte{form.imgNuages, form.FillRGBEffect4, 0xFFAE8220, {{1, 256}}},
                            Teinte{form.Image1, form.FillRGBEffect1, 0xFF000000, {{1, 32}}}}) {
        const std::string nom = t.image->name();
        EXPECT_EQ(t.image->effect(), t.effet) << nom;
        EXPECT_EQ(t.effet->color, t.couleur) << nom;
        // Stops the test when the counts differ, since the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(t.image->bitmaps.size(), t.versions.size()) << nom;
        for (std::size_t i = 0; i < t.versions.size(); ++i) {
            EXPECT_EQ(t.image->bitmaps[i].scale, t.versions[i].first) << nom;
            EXPECT_EQ(t.image->bitmaps[i].bitmap.width(), t.versions[i].second) << nom;
            EXPECT_EQ(t.image->bitmaps[i].bitmap.height(), t.versions[i].second) << nom;
        }
    }
    EXPECT_FALSE(form.Image1->hitTest);

    EXPECT_EQ(form.RoundRect1->fillBitmap.width(), 338);
    EXPECT_EQ(form.RoundRect1->fillBitmap.height(), 225);
    EXPECT_EQ(form.RoundRect1->opacity, 0.7f);
    EXPECT_EQ(form.RoundRect1->strokeThickness, 5);
    EXPECT_EQ(form.RoundRect1->strokeBottom, 0xFF000000u);
    EXPECT_EQ(form.RoundRect1->strokeTop, 0xFF040C74u);
    // Everything inside the body is drawn at its opacity.
    EXPECT_FLOAT_EQ(form.tbVitesse->absoluteOpacity(), 0.7f);
    EXPECT_FLOAT_EQ(form.viewportCarte->absoluteOpacity(), 0.7f);
    EXPECT_EQ(form.Rectangle1->fill, 0xFFE0E0E0u);
    EXPECT_EQ(form.Rectangle1->stroke, 0xFF000000u);
    EXPECT_EQ(form.Rectangle1->strokeThickness, 3);
}

// Y grows downward in this scene, so the camera at -100 is above the picture. Its -100 is the zoom
// slider's starting value of 100 with the sign turned, and the two have to stay in step.
TEST_F(Panneau, MinimapViewLooksDownOnItsPicture)
{
    EXPECT_EQ(form.viewportCarte->camera, form.Camera2);
    EXPECT_EQ(form.viewportCarte->color, 0xFF6495EDu);
    EXPECT_FALSE(form.viewportCarte->hitTest);

    EXPECT_EQ(form.dmyPositionJoueurCarte->position(), glm::vec3(0.0f));
    EXPECT_EQ(form.dmyPositionJoueurCarte->size(), glm::vec3(1.0f));
    EXPECT_EQ(form.Camera2->angleOfView, 45);
    EXPECT_EQ(form.Camera2->position(), glm::vec3(0, -100, 1));
    EXPECT_EQ(form.Camera2->rotationAngle(), glm::vec3(270, 0, 0));
    // The fourth component is 0, so only the rotation acts and the camera's position drops out.
    // Turning 270 degrees about X takes the local Z axis (0, 0, 1) to (0, 1, 0), straight down.
    const glm::vec3 regard = form.Camera2->absoluteMatrix() * glm::vec4(0, 0, 1, 0);
    EXPECT_NEAR(regard.x, 0.0f, 1e-6f);
    EXPECT_NEAR(regard.y, 1.0f, 1e-6f);
    EXPECT_NEAR(regard.z, 0.0f, 1e-6f);

    // The marker is 10 below the camera, between it and the picture. Both are children of
    // dmyPositionJoueurCarte, so moving that one node carries them together.
    EXPECT_EQ(form.sPositionJoueur->position(), glm::vec3(0, -90, 1));
    EXPECT_EQ(form.sPositionJoueur->rotationAngle(), glm::vec3(270, 0, 0));
    EXPECT_EQ(form.sPositionJoueur->size(), glm::vec3(0.5f, 0.8f, 0.5f));
    EXPECT_FALSE(form.sPositionJoueur->hitTest);
    EXPECT_EQ(form.sPositionJoueur->materialSource(), nullptr);

    EXPECT_EQ(form.imgCarte->width(), 978);
    EXPECT_EQ(form.imgCarte->height(), 550);
    EXPECT_EQ(form.imgCarte->rotationAngle(), glm::vec3(270, 0, 0));
    EXPECT_FALSE(form.imgCarte->twoSide);
    EXPECT_FALSE(form.imgCarte->hitTest);
    // The picture stays empty until a tick finds a frame drawn through the overhead camera; a form
    // that has only been built has none.
    EXPECT_TRUE(form.imgCarte->bitmap.isEmpty());
}

TEST_F(Panneau, TickAnimationTimerAndFormSettings)
{
    const auto& tick = *form.faniPrincipale;
    EXPECT_EQ(tick.duration, 0.2);
    EXPECT_TRUE(tick.loop);
    EXPECT_FALSE(tick.inverse);
    EXPECT_EQ(tick.startValue, 0);
    EXPECT_EQ(tick.stopValue, 1);
    // Without a setter the run from 0 to 1 changes no property: the animation serves only to call
    // its processing handler, and it must already be running for the walker to move.
    EXPECT_FALSE(tick.setter);
    EXPECT_TRUE(tick.running());
    // It has no parent, so walking the form's tree does not come across it.
    EXPECT_EQ(tick.parent(), nullptr);

    EXPECT_EQ(form.tmFPS.interval, 1.0);
    EXPECT_TRUE(form.tmFPS.enabled);
    EXPECT_EQ(form.timers, (std::vector<engine::anim::Timer*>{&form.tmFPS}));

    // This caption holds only until the frame-rate timer first fires and writes its own.
    EXPECT_EQ(form.caption, "Sorvane 4");
    EXPECT_EQ(form.bounds, (RectF{0, 0, 800, 480}));
}
