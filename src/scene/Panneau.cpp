// The main form's 2D layer with its design values: the control panel along the bottom (clock, minimap with its
// own 3D view, title, torch and screenshot buttons, cloud slider, mesh check box, speed slider), the collision
// message along the top, the tick animation, the frame-rate timer and the form's own settings (caption, icon, size).
#include "app/Principale.h"
#include "assets/PanelAssets.h"
#include "assets/ProgramIcon.h"

#include <memory>
#include <span>
#include <string>
#include <utility>

using namespace engine::ui;
using engine::AlphaColor;

namespace {

// Makes a control, gives its ownership to the parent and returns a plain pointer for the form to
// keep; that pointer is good only as long as the parent holds the child. The bounds are design
// values in the parent's frame, already worked out to agree with the alignment and margins.
template <class T>
T* creer(engine::scene::Node& parent, const char* nom, Align align, RectF bounds, Margins margins = {})
{
    auto* controle = parent.addChild(std::make_unique<T>(nom));
    controle->align = align;
    controle->bounds = bounds;
    controle->margins = margins;
    return controle;
}

// Layouts only arrange: a press over their empty parts goes on to the 3D view.
Layout* disposition(engine::scene::Node& parent, const char* nom, Align align, RectF bounds, Margins margins = {})
{
    auto* layout = creer<Layout>(parent, nom, align, bounds, margins);
    layout->hitTest = false;
    return layout;
}

// The effect becomes a child of the image it colours. The pointer returned is what lets later code
// recolour the icon, as imgLumiereClick does.
FillRGBEffect* teinter(Image& image, const char* nom, AlphaColor couleur)
{
    auto* effet = image.addChild(std::make_unique<FillRGBEffect>(nom));
    effet->color = couleur;
    return effet;
}

// A picture built into the program.
engine::image::Bitmap decoder(std::span<const unsigned char> octets, const std::string& fichier)
{
    engine::image::Bitmap bitmap;
    bitmap.loadFromMemory(octets.data(), octets.size(), fichier);
    return bitmap;
}

engine::image::Bitmap image(const std::string& fichier)
{
    return decoder(tidewick_assets::panelAsset(fichier), fichier);
}

// One version of an icon per screen scale, from 48 pixels at scale 1 up to 192 at scale 4.
void icone(Image& cible, const std::string& nom)
{
    // The pixel size is 48 times the scale, so 1.5 gives 72 and the name "torch" leads to
    // "torch-72.png"; each of the five files must be among the panel assets.
    const std::pair<float, int> versions[] = {{1.0f, 48}, {1.5f, 72}, {2.0f, 96}, {3.0f, 144}, {4.0f, 192}};
    for (const auto& [echelle, pixels] : versions)
        cible.bitmaps.push_back({echelle, image(nom + "-" + std::to_string(pixels) + ".png")});
}

// The limits are written before the value, so setValue already works against the final range: the
// zoom's 100 meets 11 to 300, not whatever range the new slider had.
void regler(TrackBar& curseur, Orientation orientation, float min, float max, float frequence, float valeur)
{
    curseur.orientation = orientation;
    curseur.min = min;
    curseur.max = max;
    curseur.frequency = frequence;
    curseur.setValue(valeur);
}

} // namespace

// Builds the 2D controls over the view. CreerScene must have run first, because the panel and the
// collision label become children of the viewport it creates.
void TfPrincipale::CreerPanneau()
{
    // This title lasts only until the first tmFPSTimer call, which replaces the whole caption with
    // the frame count.
    caption = "Sorvane 4";
    icon = decoder(tidewick_assets::programIcon("tidewick-64.png"), "tidewick-64.png");
    bounds = {0, 0, 800, 480};
    width = 800;
    height = 480;
    onKeyDown = [this](int touche) { FormKeyDown(touche); };

    // The panel is the view's second child, between the world and the sky, as the form lays it out.
    layIHM = viewport->insertChild(1, std::make_unique<Layout>("layIHM"));
    layIHM->align = Align::Bottom;
    // The panel fills the bottom of the 480-high form: 330 + 150 = 480.
    layIHM->bounds = {0, 330, 800, 150};
    layIHM->hitTest = false;

    RoundRect1 = creer<RoundRect>(*layIHM, "RoundRect1", Align::Client, {50, 0, 700, 145}, {50, 0, 50, 5});
    RoundRect1->opacity = 0.7f;
    RoundRect1->fillBitmap = image("panel-fill.png");
    RoundRect1->strokeThickness = 5;
    RoundRect1->strokeBottom = 0xFF000000;
    RoundRect1->strokeTop = 0xFF040C74;

    layVitesse = disposition(*RoundRect1, "layVitesse", Align::Right, {610, 5, 50, 135}, {2, 5, 40, 5});
    tbVitesse = creer<TrackBar>(*layVitesse, "tbVitesse", Align::Client, {0, 2, 50, 131}, {0, 2, 0, 2});
    // FormKeyDown uses the 0.02 as its step per key press. Negative values walk away from Camera1:
    // with no turns made, direction() is (0, 0, -1), so a value of -0.5 moves the walker 0.5 along
    // +Z at each tick.
    regler(*tbVitesse, Orientation::Vertical, -1, 1, 0.02f, 0);

    lblHeure = creer<Label>(*RoundRect1, "lblHeure", Align::MostLeft, {5, 0, 57, 145}, {5, 0, 0, 0});
    lblHeure->font.size = 18;
    lblHeure->font.bold = true;
    lblHeure->color = 0xFFFFFFFF;
    lblHeure->horizontalAlign = TextAlign::Center;
    lblHeure->hint = "Heure dans le jeu";

    layOptions = disposition(*RoundRect1, "layOptions", Align::Right, {472, 0, 136, 145});

    layLumiere = disposition(*layOptions, "layLumiere", Align::Top, {0, 0, 136, 50});
    imgLumiere = creer<Image>(*layLumiere, "imgLumiere", Align::Client, {5, 10, 129, 33}, {5, 10, 2, 7});
    icone(*imgLumiere, "torch");
    imgLumiere->handCursor = true;
    imgLumiere->hint = "Allumer la torche";
    imgLumiere->onClick = [this] { imgLumiereClick(); };
    // This must equal torchOffColour in Torche.cpp, and lJoueur must start disabled.
    // imgLumiereClick reads the state from the tint alone, so with another colour here the first
    // click would take the switch-off branch and the torch would stay dark.
    FillRGBEffect2 = teinter(*imgLumiere, "FillRGBEffect2", 0xFFAE8220);

    layCapture = disposition(*layOptions, "layCapture", Align::Top, {0, 50, 136, 50});
    CaptureImageBTN = creer<Image>(*layCapture, "CaptureImageBTN", Align::Top, {5, 5, 131, 36}, {5, 5, 0, 5});
    icone(*CaptureImageBTN, "camera");
    CaptureImageBTN->handCursor = true;
    CaptureImageBTN->hint = "Prendre une photo";
    CaptureImageBTN->onClick = [this] { CaptureImageBTNClick(); };
    FillRGBEffect3 = teinter(*CaptureImageBTN, "FillRGBEffect3", 0xFFAE8220);

    layNuages = disposition(*layOptions, "layNuages", Align::Top, {0, 100, 136, 24});
    imgNuages = creer<Image>(*layNuages, "imgNuages", Align::Left, {0, 0, 50, 24});
    imgNuages->bitmaps.push_back({1.0f, image("cloud-256.png")});
    imgNuages->hint = "Couverture nuageuse";
    FillRGBEffect4 = teinter(*imgNuages, "FillRGBEffect4", 0xFFAE8220);
    tbNuages = creer<TrackBar>(*layNuages, "tbNuages", Align::Client, {50, 0, 81, 24}, {0, 0, 5, 0});
    regler(*tbNuages, Orientation::Horizontal, 0, 250, 0, 30);
    tbNuages->hint = "Plus ou moins de nuages";

    cbGrille = creer<CheckBox>(*layOptions, "cbGrille", Align::Bottom, {0, 120, 136, 19}, {0, 0, 0, 6});
    cbGrille->text = "Voir le maillage";
    cbGrille->isChecked = false;

    // The left edge follows from the clock: 5 + 57 for lblHeure, then a margin of 10, gives 72.
    layCarte = disposition(*RoundRect1, "layCarte", Align::Left, {72, 5, 225, 135}, {10, 5, 0, 5});
    Rectangle1 = creer<Rectangle>(*layCarte, "Rectangle1", Align::Client, {0, 2, 225, 131}, {0, 2, 0, 2});
    Rectangle1->fill = 0xFFE0E0E0;
    Rectangle1->stroke = 0xFF000000;
    Rectangle1->strokeThickness = 3;

    // The margins of 3 equal the frame's stroke, so the map stays inside the outline: 225 - 6 =
    // 219 wide and 131 - 6 = 125 high.
    viewportCarte = creer<Viewport3D>(*Rectangle1, "viewportCarte", Align::Client, {3, 3, 219, 125}, {3, 3, 3, 3});
    viewportCarte->color = 0xFF6495ED;
    viewportCarte->hitTest = false;

    // Camera and marker cone hang from this one dummy, so the tick moves both by placing it at the
    // candidate point, and the marker keeps its place in the picture while the map slides beneath.
    dmyPositionJoueurCarte = viewportCarte->addChild(std::make_unique<engine::scene::Dummy>("dmyPositionJoueurCarte"));
    Camera2 = dmyPositionJoueurCarte->addChild(std::make_unique<engine::scene::Camera>("Camera2"));
    Camera2->angleOfView = 45;
    Camera2->depth = profondeurIle;
    // Y runs downward, so -100 is above the map. It must match the zoom slider's starting value of
    // 100, since tbZoomCarteTracking sets this Y to minus that value.
    Camera2->setPosition(glm::vec3{0, -100, 1});
    Camera2->setRotationAngleX(270);
    viewportCarte->camera = Camera2;
    sPositionJoueur = dmyPositionJoueurCarte->addChild(std::make_unique<engine::scene::Cone>("sPositionJoueur"));
    // Ten units below the camera, the gap tbZoomCarteTracking restores at each zoom change: -100 +
    // 10 = -90.
    sPositionJoueur->setPosition(glm::vec3{0, -90, 1});
    sPositionJoueur->setRotationAngleX(270);
    sPositionJoueur->setSize(0.5f, 0.8f, 0.5f);
    sPositionJoueur->hitTest = false;

    tbZoomCarte = creer<TrackBar>(*viewportCarte, "tbZoomCarte", Align::Right, {200, 0, 19, 125});
    // The lower limit of 11 keeps the cone above its rig: the camera goes to -11 and the cone to
    // -1.
    regler(*tbZoomCarte, Orientation::Vertical, 11, 300, 0, 100);
    // Attached after the starting value is set. The handler ends in RelancerAnimations, which
    // dereferences faniPrincipale, and that animation is created only near the end of this method.
    tbZoomCarte->onTracking = [this] { tbZoomCarteTracking(); };

    imgCarte = viewportCarte->addChild(std::make_unique<engine::scene::Image3D>("imgCarte"));
    imgCarte->setSize(978, 550, imgCarte->depth());
    // Lays the picture flat, facing Camera2 above it. Its bitmap comes later, from CreerCarte.
    imgCarte->setRotationAngleX(270);
    imgCarte->twoSide = false;
    imgCarte->hitTest = false;

    Image1 = creer<Image>(*Rectangle1, "Image1", Align::None, {-4, 4, 33, 25});
    Image1->bitmaps.push_back({1.0f, image("north-32.png")});
    Image1->hitTest = false;
    FillRGBEffect1 = teinter(*Image1, "FillRGBEffect1", 0xFF000000);

    // Takes what the side columns leave: from 297, where the map ends, to 472, where the options
    // begin, which is 175.
    lblTitre = creer<Label>(*RoundRect1, "lblTitre", Align::Client, {297, 0, 175, 145});
    lblTitre->text = "Tidewick";
    lblTitre->font.size = 36;
    lblTitre->font.semibold = true;
    lblTitre->font.oblique = true;
    lblTitre->horizontalAlign = TextAlign::Center;
    lblTitre->hitTest = false;

    Label2 = creer<Label>(*lblTitre, "Label2", Align::Bottom, {0, 104, 175, 41});
    Label2->text = "Par Quorvel";
    Label2->color = 0xFFFCE200;
    Label2->horizontalAlign = TextAlign::Center;
    Label2->hitTest = false;

    // A strip over the whole width: it must let presses through to the 3D view below it.
    lblCollision = creer<Label>(*viewport, "lblCollision", Align::Top, {0, 0, 800, 17});
    lblCollision->font.bold = true;
    lblCollision->color = 0xFFFA2525;
    lblCollision->horizontalAlign = TextAlign::Leading;
    lblCollision->hitTest = false;

    // The tick's clock: it animates nothing, so it has no setter.
    faniPrincipale = std::make_unique<engine::anim::FloatAnimation>("faniPrincipale", animationClock);
    faniPrincipale->duration = 0.2;
    faniPrincipale->loop = true;
    // The 0 to 1 value is never read, as the handler drops its argument; the animation serves only
    // to keep calling faniPrincipaleProcess. The walker's step is per call, not per second.
    faniPrincipale->startValue = 0;
    faniPrincipale->stopValue = 1;
    faniPrincipale->onProcess = [this](engine::anim::FloatAnimation&) { faniPrincipaleProcess(); };
    // Started once the controls the tick uses exist: the speed slider, the map picture, the marker
    // rig and the collision label.
    faniPrincipale->start();

    // The title shows the raw count of paints as frames per second, which holds only with an
    // interval of one second; at 2.0 it would read double.
    tmFPS.interval = 1.0;
    tmFPS.enabled = true;
    tmFPS.onTimer = [this] { tmFPSTimer(); };
    // The list keeps the address of a member, so the form must not be moved while its timers are
    // in use.
    timers.push_back(&tmFPS);
}
