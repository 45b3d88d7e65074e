// The main form's 3D scene with its design values: the island under dmyMonde, the walker and sun rigs, the
// cameras, the sky and the cloud container, the material sources and the animations that turn the scene.
#include "app/Principale.h"
#include "scene/ModeleArbre.h"

#include <memory>

using namespace engine::scene;
using engine::AlphaColor;
using engine::anim::FloatAnimation;

namespace {

// The parent owns the new node; the pointer returned only refers to it. Types needing more than a
// name, such as the finely divided sky sphere, are built by hand instead.
template <class T>
T* creer(engine::scene::Node& parent, const char* nom)
{
    return parent.addChild(std::make_unique<T>(nom));
}

// Where an object stands in its parent's frame. The angles go in the order X, Y, Z, each one a turn after those
// already made; a zero angle makes no turn.
struct Pose {
    glm::vec3 position{0.0f};
    glm::vec3 angles{0.0f};
    glm::vec3 taille{1.0f};
};

// Suited to objects just made. A zero angle is skipped rather than written, so it would not undo
// an earlier turn, while the size is written each time: a Pose without `taille` makes the object 1
// x 1 x 1.
void poser(Object3D& objet, const Pose& pose)
{
    objet.setPosition(pose.position);
    if (pose.angles.x != 0)
        objet.setRotationAngleX(pose.angles.x);
    if (pose.angles.y != 0)
        objet.setRotationAngleY(pose.angles.y);
    if (pose.angles.z != 0)
        objet.setRotationAngleZ(pose.angles.z);
    objet.setSize(pose.taille.x, pose.taille.y, pose.taille.z);
}

// The landmarks are fixed scenery: not editable, not pickable.
void figer(Object3D& objet)
{
    objet.locked = true;
    objet.hitTest = false;
}

// Returns the owning pointer so that the caller chooses the owner: the form, through `garder`, or
// a scene node, through addChild.
std::unique_ptr<LightMaterialSource> materiauEclaire(const char* nom, AlphaColor diffuse, AlphaColor ambient,
                                                     AlphaColor specular)
{
    auto m = std::make_unique<LightMaterialSource>(nom);
    m->diffuse = diffuse;
    m->ambient = ambient;
    m->emissive = 0x00000000;
    m->specular = specular;
    m->shininess = 30;
    return m;
}

// The half turn about X reverses the lamp's aim, which in the ground's frame, where +Z is up,
// means down onto the town. The lamps start switched off.
void lumiereDeVille(Light& lumiere, glm::vec3 position)
{
    poser(lumiere, {.position = position, .angles = {180, 0, 0}});
    lumiere.enabled = false;
    lumiere.lightType = LightType::Spot;
    lumiere.color = 0xFFDAA520;
    lumiere.spotCutOff = 180;
    lumiere.spotExponent = 4;
}

} // namespace

// Builds the node tree from the viewport down, then starts the animations. It comes before
// CreerPanneau, which inserts the panel into this viewport. Raw members such as mSol or Camera1
// own nothing: their nodes belong to their parents, and the shared materials to composants_.
void TfPrincipale::CreerScene()
{
    // Reads the raw pointer before the move empties the unique_ptr. The component itself stays at
    // its heap address, so the pointer remains good when composants_ grows.
    const auto garder = [this]<class T>(std::unique_ptr<T> composant) {
        T* brut = composant.get();
        composants_.push_back(std::move(composant));
        return brut;
    };

    // Material sources. The cloud textures sit under the sky and the flag's under the cloud container, where
    // the form places them (the cloud layer counts the container's children); the form keeps the others.
    textureMesh = garder(materiauEclaire("textureMesh", 0xFFFFFFFF, 0xFF202020, 0xFF606060));
    textureMer = garder(materiauEclaire("textureMer", 0xFFFFFFFF, 0xFF202020, 0xFF606060));
    textureLac = garder(materiauEclaire("textureLac", 0xFFFFFFFF, 0xFF202020, 0xFF262626));
    textureBatiment = garder(materiauEclaire("textureBatiment", 0xFFFFFFFF, 0xFF202020, 0xFF606060));
    textureCoteBatiment = garder(materiauEclaire("textureCoteBatiment", 0xFFFFFFFF, 0xFF202020, 0xFF606060));
    TexturePhare = garder(materiauEclaire("TexturePhare", 0xFFFFFFFF, 0xFFAEAEAE, 0xFF606060));
    textureEolienne = garder(materiauEclaire("textureEolienne", 0xFFF5F5F5, 0xFFEAE8E8, 0xFF606060));
    couleurNoire = garder(materiauEclaire("couleurNoire", 0xFF000000, 0xFF000000, 0xFF606060));
    modeleArbreMat12 = garder(materiauEclaire("modeleArbreMat12", 0xFF081B05, 0xFF000000, 0xFF438B3F));
    modeleArbreMat02 = garder(materiauEclaire("modeleArbreMat02", 0xFF8C402A, 0xFF000000, 0xFF040101));
    auto nuage1 = materiauEclaire("TextureNuage", 0xFFFFFFFF, 0xFF898585, 0xFF606060);
    auto nuage2 = materiauEclaire("TextureNuage2", 0xFFFFFFFF, 0xFF898585, 0xFF606060);
    auto nuage3 = materiauEclaire("TextureNuage3", 0xFFFFFFFF, 0xFF898585, 0xFF606060);
    // Taken while the local pointers still own the sources; ownership passes to the sky near the
    // end of this method, which leaves these addresses unchanged.
    TextureNuage = nuage1.get();
    TextureNuage2 = nuage2.get();
    TextureNuage3 = nuage3.get();
    TextureCielNuit = garder(std::make_unique<TextureMaterialSource>("TextureCielNuit"));
    auto drapeau = std::make_unique<TextureMaterialSource>("textureDrapeau");
    textureDrapeau = drapeau.get();
    CouleurCielJour = garder(std::make_unique<ColorMaterialSource>("CouleurCielJour", 0xFF5BD2FF));
    CouleurSoleil = garder(std::make_unique<ColorMaterialSource>("CouleurSoleil", 0xFFFEDC07));
    mCouleurToitPhare = garder(std::make_unique<ColorMaterialSource>("mCouleurToitPhare", 0xFF0490F2));
    couleurMaillage = garder(std::make_unique<ColorMaterialSource>("couleurMaillage", 0xFF0000FF));

    // Each animation turns its parent about Z, looping, and is started once the whole scene stands.
    const auto tourner = [this](Object3D& cible, const char* nom, double duree, bool inverse) {
        // The animation is a child of the object it turns, so the two share a lifetime. Speed is
        // 360 / duration: 1.5 degrees per unit of time for the sun's 240, 60 for the wind
        // turbine's 6.
        auto* animation = cible.addChild(std::make_unique<FloatAnimation>(nom, animationClock));
        animation->startValue = 0;
        animation->stopValue = 360;
        animation->duration = duree;
        animation->loop = true;
        animation->inverse = inverse;
        // Captures the scene object itself by reference, not the lambda's parameter, so it stays
        // usable after `tourner` returns. Only the Z angle is written; turns given by `poser`
        // about X and Y remain.
        animation->setter = [&cible](float angle) { cible.setRotationAngleZ(angle); };
        return animation;
    };

    viewport = creer<engine::ui::Viewport3D>(*this, "viewport");
    viewport->align = engine::ui::Align::Client;
    viewport->bounds = {0, 0, 800, 480};
    viewport->color = 0xFF5BD2FF;
    viewport->multisample = 4;
    viewport->onMouseDown = [this](int boutons, float x, float y) { viewportMouseDown(boutons, x, y); };
    viewport->onMouseMove = [this](int boutons, float x, float y) { viewportMouseMove(boutons, x, y); };
    viewport->onMouseWheel = [this](int delta) { viewportMouseWheel(delta); };
    viewport->onPaint = [this] { viewportPaint(); };
    viewport->onBeforeRender = [this] { AppliquerEnvironnement(); };

    // Must be the viewport's first child: CreerPanneau inserts the panel at index 1, counting on
    // the world at 0 and the sky after it.
    dmyMonde = creer<Dummy>(*viewport, "dmyMonde");

    // Parent of the landmarks, and the list DetecterCollision walks: a solid object is tested only
    // if it is a direct child of this mesh. While it has no vertices the tick skips both ground
    // height and collision, and the walker stays put.
    mSol = creer<Mesh>(*dmyMonde, "mSol");
    // The quarter turn makes the children's Z their height. World Y runs downward, so a child at
    // (x, y, z) lands at (x, -z, y): the sea at Z -22 comes out at Y 22, below the origin.
    poser(*mSol, {.position = {0, 0, 0}, .angles = {90, 0, 0}});
    figer(*mSol);
    mSol->setMaterialSource(textureMesh);
    // Half a million vertices, seen from near and far: drawn through the renderer's level of detail.
    mSol->data().setTerrain(true);
    mSol->onRender = [this](Object3D& objet, engine::render::Context3D& contexte) { mSolRender(objet, contexte); };

    modeleBatiment = creer<RoundedBox>(*mSol, "modeleBatiment");
    poser(*modeleBatiment, {.position = {180, 100, -15}, .angles = {270, 0, 0}, .taille = {5, 10, 3}});
    figer(*modeleBatiment);
    modeleBatiment->setFrontBackMaterial(textureBatiment);
    modeleBatiment->setShaftMaterial(textureCoteBatiment);

    PLac = creer<Plane>(*mSol, "PLac");
    poser(*PLac, {.position = {-40, 41, 5}, .taille = {35, 35, 0.001f}});
    PLac->setOpacity(0.6f);
    PLac->hitTest = false;
    PLac->setMaterialSource(textureLac);

    cPhare = creer<Cylinder>(*mSol, "cPhare");
    poser(*cPhare, {.position = {150, -195, -14}, .angles = {90, 0, 180}, .taille = {1, 4, 1}});
    // Multiplies the size set above: 1 x 4 x 1 becomes 3 x 12 x 3.
    cPhare->setScale({3, 3, 3});
    figer(*cPhare);
    cPhare->setMaterialSource(TexturePhare);

    sPhare = creer<Sphere>(*cPhare, "sPhare");
    // Y -2 is half the cylinder's unscaled height of 4, so the sphere is centred on its end.
    poser(*sPhare, {.position = {0, -2, 0}});
    figer(*sPhare);
    sPhare->setMaterialSource(mCouleurToitPhare);

    cEolienne = creer<Cylinder>(*mSol, "cEolienne");
    poser(*cEolienne, {.position = {7, -145, 23.5f}, .angles = {90, 0, 180}, .taille = {1, 3, 1}});
    figer(*cEolienne);
    cEolienne->setMaterialSource(textureEolienne);

    dmyEolienne = creer<Dummy>(*cEolienne, "dmyEolienne");
    // The 285 degrees about Y set which way the rotor faces. Its animation writes only Z, so the
    // rotor spins without losing that heading.
    poser(*dmyEolienne, {.position = {0, -1, 0}, .angles = {0, 285, 0}});

    axeEolienne = creer<Cone>(*dmyEolienne, "axeEolienne");
    poser(*axeEolienne, {.position = {0, 0, -0.5f}, .angles = {90, 0, 0}, .taille = {0.5f, 0.5f, 0.5f}});
    figer(*axeEolienne);
    axeEolienne->setMaterialSource(couleurNoire);

    // Blades are children of the hub cone and so turn with it. Angle and position must agree: the
    // centres lie about 0.7 to 0.8 from the axis, at roughly 0, 240 and 120 degrees, matching each
    // `angleZ`.
    const auto pale = [this](const char* nom, glm::vec3 position, float angleZ) {
        auto* p = creer<Plane>(*axeEolienne, nom);
        poser(*p, {.position = position, .angles = {90, 0, angleZ}, .taille = {2, 0.5f, 0.001f}});
        figer(*p);
        p->setMaterialSource(textureEolienne);
        return p;
    };
    Pale1 = pale("Pale1", {0.7f, -0.1f, 0}, 0);
    Pale2 = pale("Pale2", {-0.4f, -0.1f, -0.7f}, 240);
    Pale3 = pale("Pale3", {-0.4f, -0.1f, 0.6f}, 120);

    aniEolienne = tourner(*dmyEolienne, "aniEolienne", 6, false);

    modeleArbre = creer<Model3D>(*mSol, "modeleArbre");
    // The quarter turn brings the model's +Y, its upward axis, onto the ground's Z.
    poser(*modeleArbre, {.position = {-20, 20, 18.5f}, .angles = {90, 0, 0}});
    modeleArbre->locked = true;
    scene::construireModeleArbre(*modeleArbre, modeleArbreMat12, modeleArbreMat02);

    l1Ville1 = creer<Light>(*mSol, "l1Ville1");
    lumiereDeVille(*l1Ville1, {200, 130, 30});
    l2Ville1 = creer<Light>(*mSol, "l2Ville1");
    lumiereDeVille(*l2Ville1, {170, 150, 30});
    l1Ville2 = creer<Light>(*mSol, "l1Ville2");
    lumiereDeVille(*l1Ville2, {-157, 200, 30});
    l1Ville3 = creer<Light>(*mSol, "l1Ville3");
    lumiereDeVille(*l1Ville3, {-150, -50, 30});

    pMer = creer<Plane>(*mSol, "pMer");
    poser(*pMer, {.position = {0, 0, -22}, .taille = {960, 960, 0.001f}});
    pMer->setOpacity(0.7f);
    figer(*pMer);
    pMer->setMaterialSource(textureMer);
    pMer->onRender = [this](Object3D& objet, engine::render::Context3D& contexte) { pMerRender(objet, contexte); };

    pMerFond = creer<Plane>(*mSol, "pMerFond");
    // The same extent and material as pMer but opaque and 0.8 lower, so it shows through the
    // translucent surface.
    poser(*pMerFond, {.position = {0, 0, -22.8f}, .taille = {960, 960, 0.001f}});
    figer(*pMerFond);
    pMerFond->setMaterialSource(textureMer);

    cDrapeau = creer<Cylinder>(*mSol, "cDrapeau");
    poser(*cDrapeau, {.position = {7, 28, 29}, .angles = {90, 0, 0}, .taille = {0.2f, 10, 0.2f}});
    figer(*cDrapeau);
    cDrapeau->setMaterialSource(textureEolienne);

    pDrapeau = creer<Plane>(*cDrapeau, "pDrapeau");
    // Half the flag's width of 3 puts one edge on the pole's axis. Its top is at 3 + 1.5 = 4.5,
    // just under the pole's end at 5.
    poser(*pDrapeau, {.position = {1.5f, 3, 0}, .taille = {3, 3, 0.001f}});
    figer(*pDrapeau);
    pDrapeau->twoSide = true;
    // Six cells each way give a 7 by 7 grid of points, so the surface can bend; a single cell has
    // only its corners.
    pDrapeau->setSubdivisionsWidth(6);
    pDrapeau->setSubdivisionsHeight(6);
    pDrapeau->setMaterialSource(textureDrapeau);

    // Heading and tilt are kept on separate nodes: setAngleDeVue turns this one about Y and the
    // inner dmyJoueur about X. The tilt axis thus follows the heading, and the view never rolls.
    dmyJoueurOrientation = creer<Dummy>(*dmyMonde, "dmyJoueurOrientation");
    dmyJoueur = creer<Dummy>(*dmyJoueurOrientation, "dmyJoueur");
    Camera1 = creer<Camera>(*dmyJoueur, "Camera1");
    // The offset must not be zero: direction() is the normalised vector from the walker's node to
    // this camera, and with no offset the speed slider would move nothing. Tilting the view also
    // shortens the step over the ground: at 60 degrees, half of it remains.
    poser(*Camera1, {.position = {0, 0, -1}});
    Camera1->angleOfView = 45;
    Camera1->depth = profondeurIle;
    lJoueur = creer<Light>(*Camera1, "lJoueur");
    // Must start off, in step with the torch icon's first tint, from which imgLumiereClick infers
    // the state.
    lJoueur->enabled = false;
    lJoueur->lightType = LightType::Spot;
    lJoueur->color = 0xFFFFFFFF;
    lJoueur->spotCutOff = 60;
    lJoueur->spotExponent = 4;
    lJoueur->setOpacity(0.7f);
    lJoueur->locked = true;

    dmySoleil = creer<Dummy>(*dmyMonde, "dmySoleil");
    poser(*dmySoleil, {.position = {0, 0, 0}, .angles = {0, 180, 0}});
    dmySoleil->locked = true;
    // The sun starts overhead at Y -425. A quarter turn, after 60 of the 240, brings it level with
    // the centre, and half a turn puts it beneath.
    faniJourNuit = tourner(*dmySoleil, "faniJourNuit", 240, false);
    faniJourNuit->onProcess = [this](FloatAnimation&) { faniJourNuitProcess(); };

    sSoleil = creer<Sphere>(*dmySoleil, "sSoleil");
    poser(*sSoleil, {.position = {0, -425, 0}, .taille = {20, 20, 20}});
    sSoleil->setOpacity(0.8f);
    // The sun is translucent; without depth writes it does not mask what is drawn later behind it.
    sSoleil->zWrite = false;
    figer(*sSoleil);
    sSoleil->setMaterialSource(CouleurSoleil);

    lSoleil = creer<Light>(*sSoleil, "lSoleil");
    // Aims the light from the sun back at the rig's centre. As a child of the sun it keeps that
    // aim while the rig turns.
    poser(*lSoleil, {.position = {0, 0, 0}, .angles = {270, 0, 0}});
    lSoleil->enabled = true;
    lSoleil->lightType = LightType::Directional;
    lSoleil->color = 0xFFFFFFFF;
    lSoleil->spotCutOff = 180;

    Camera3 = creer<Camera>(*dmyMonde, "Camera3");
    poser(*Camera3, {.position = {0, -630, -5}, .angles = {270, 0, 0}});
    Camera3->angleOfView = 45;
    Camera3->depth = profondeurIle;
    // The overhead camera must be the first in use: the tick waits for a frame rendered through it
    // before CreerCarte takes the minimap picture and hands the view to Camera1. With another
    // camera here that wait would not end, and the walker would not move.
    viewport->camera = Camera3;

    // The probe is a sibling of dmyJoueurOrientation, so both positions are in dmyMonde's frame
    // and the tick can copy one to the other. Its own size counts in the collision test.
    dmyProchainePosition = creer<Dummy>(*dmyMonde, "dmyProchainePosition");

    sCiel = viewport->addChild(std::make_unique<Sphere>("sCiel", 32, 32));
    // The radius of 475 encloses the sun, whose far side reaches 425 + 10 = 435. Camera3, 630 up,
    // is outside the sphere.
    poser(*sCiel, {.position = {0, 0, 0}, .taille = {950, 950, 950}});
    figer(*sCiel);
    // The walker sees the sphere from within, where one-sided faces would not be drawn.
    sCiel->twoSide = true;
    sCiel->setMaterialSource(CouleurCielJour);
    faniCiel = tourner(*sCiel, "faniCiel", 240, true);
    sCiel->addChild(std::move(nuage1));
    sCiel->addChild(std::move(nuage2));
    sCiel->addChild(std::move(nuage3));

    dmyNuages = creer<Dummy>(*viewport, "dmyNuages");
    dmyNuages->addChild(std::move(drapeau));

    // Started last, when the nodes they turn are in place. CreerCarte calls start on faniCiel
    // again when it shows the sky.
    aniEolienne->start();
    faniJourNuit->start();
    faniCiel->start();
}
