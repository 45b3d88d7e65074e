// The main form: every component of the island scene and the control panel, the program's state and its
// handlers. Each subsystem defines its methods in its own folder.
#pragma once

#include "engine/anim/FloatAnimation.h"
#include "engine/anim/Timer.h"
#include "engine/core/Point3D.h"
#include "engine/core/Random.h"
#include "engine/image/Bitmap.h"
#include "engine/scene/Material.h"
#include "engine/scene/Objects.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Form.h"
#include "engine/ui/Viewport3D.h"
#include "terrain/TTypeObjet.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace environment {
class EnvironmentPasses;
}

class TfPrincipale : public engine::ui::Form {
public:
    // Builds every component with its design settings (the scene, the panel) and runs FormCreate with the
    // textures under `texturesDir` ("./textures" in the program). Start-up errors propagate.
    explicit TfPrincipale(std::string texturesDir = "./textures");
    ~TfPrincipale() override;

    // The depth every camera of the island sees: the sky sphere is 950 across, clouds drift out to 1000 along X,
    // the overhead camera stands 630 above the ground.
    static constexpr engine::scene::DepthRange profondeurIle{1, 3000};

    // --- Components of the 3D scene -------------------------------------------------------------------
    engine::ui::Viewport3D* viewport = nullptr;
    engine::scene::Dummy* dmyMonde = nullptr;
    engine::scene::Mesh* mSol = nullptr;
    engine::scene::RoundedBox* modeleBatiment = nullptr;
    engine::scene::Plane* PLac = nullptr;
    engine::scene::Cylinder* cPhare = nullptr;
    engine::scene::Sphere* sPhare = nullptr;
    engine::scene::Cylinder* cEolienne = nullptr;
    engine::scene::Dummy* dmyEolienne = nullptr;
    engine::scene::Cone* axeEolienne = nullptr;
    engine::scene::Plane* Pale1 = nullptr;
    engine::scene::Plane* Pale2 = nullptr;
    engine::scene::Plane* Pale3 = nullptr;
    engine::anim::FloatAnimation* aniEolienne = nullptr;
    engine::scene::Model3D* modeleArbre = nullptr;
    engine::scene::Light* l1Ville1 = nullptr;
    engine::scene::Light* l2Ville1 = nullptr;
    engine::scene::Light* l1Ville2 = nullptr;
    engine::scene::Light* l1Ville3 = nullptr;
    engine::scene::Plane* pMer = nullptr;
    engine::scene::Plane* pMerFond = nullptr;
    engine::scene::Cylinder* cDrapeau = nullptr;
    engine::scene::Plane* pDrapeau = nullptr;
    engine::scene::Dummy* dmyJoueurOrientation = nullptr;
    engine::scene::Dummy* dmyJoueur = nullptr;
    engine::scene::Camera* Camera1 = nullptr;
    engine::scene::Light* lJoueur = nullptr;
    engine::scene::Dummy* dmySoleil = nullptr;
    engine::anim::FloatAnimation* faniJourNuit = nullptr;
    engine::scene::Sphere* sSoleil = nullptr;
    engine::scene::Light* lSoleil = nullptr;
    engine::scene::Camera* Camera3 = nullptr;
    engine::scene::Dummy* dmyProchainePosition = nullptr;
    engine::scene::Sphere* sCiel = nullptr;
    engine::anim::FloatAnimation* faniCiel = nullptr;
    engine::scene::Dummy* dmyNuages = nullptr;

    // --- Material sources --------------------------------------------------------------------------------
    engine::scene::LightMaterialSource* textureMesh = nullptr;
    engine::scene::LightMaterialSource* textureMer = nullptr;
    engine::scene::LightMaterialSource* textureLac = nullptr;
    engine::scene::LightMaterialSource* textureBatiment = nullptr;
    engine::scene::LightMaterialSource* textureCoteBatiment = nullptr;
    engine::scene::LightMaterialSource* TexturePhare = nullptr;
    engine::scene::LightMaterialSource* textureEolienne = nullptr;
    engine::scene::LightMaterialSource* couleurNoire = nullptr;
    engine::scene::LightMaterialSource* modeleArbreMat12 = nullptr;
    engine::scene::LightMaterialSource* modeleArbreMat02 = nullptr;
    engine::scene::LightMaterialSource* TextureNuage = nullptr;
    engine::scene::LightMaterialSource* TextureNuage2 = nullptr;
    engine::scene::LightMaterialSource* TextureNuage3 = nullptr;
    engine::scene::TextureMaterialSource* TextureCielNuit = nullptr;
    engine::scene::TextureMaterialSource* textureDrapeau = nullptr;
    engine::scene::ColorMaterialSource* CouleurCielJour = nullptr;
    engine::scene::ColorMaterialSource* CouleurSoleil = nullptr;
    engine::scene::ColorMaterialSource* mCouleurToitPhare = nullptr;
    engine::scene::ColorMaterialSource* couleurMaillage = nullptr;

    // --- Components of the control panel -----------------------------------------------------------------
    engine::ui::Layout* layIHM = nullptr;
    engine::ui::RoundRect* RoundRect1 = nullptr;
    engine::ui::Layout* layVitesse = nullptr;
    engine::ui::TrackBar* tbVitesse = nullptr;
    engine::ui::Label* lblHeure = nullptr;
    engine::ui::Layout* layOptions = nullptr;
    engine::ui::Layout* layLumiere = nullptr;
    engine::ui::Image* imgLumiere = nullptr;
    engine::ui::FillRGBEffect* FillRGBEffect2 = nullptr;
    engine::ui::Layout* layCapture = nullptr;
    engine::ui::Image* CaptureImageBTN = nullptr;
    engine::ui::FillRGBEffect* FillRGBEffect3 = nullptr;
    engine::ui::Layout* layNuages = nullptr;
    engine::ui::Image* imgNuages = nullptr;
    engine::ui::FillRGBEffect* FillRGBEffect4 = nullptr;
    engine::ui::TrackBar* tbNuages = nullptr;
    engine::ui::CheckBox* cbGrille = nullptr;
    engine::ui::Layout* layCarte = nullptr;
    engine::ui::Rectangle* Rectangle1 = nullptr;
    engine::ui::Viewport3D* viewportCarte = nullptr;
    engine::scene::Dummy* dmyPositionJoueurCarte = nullptr;
    engine::scene::Camera* Camera2 = nullptr;
    engine::scene::Cone* sPositionJoueur = nullptr;
    engine::ui::TrackBar* tbZoomCarte = nullptr;
    engine::scene::Image3D* imgCarte = nullptr;
    engine::ui::Image* Image1 = nullptr;
    engine::ui::FillRGBEffect* FillRGBEffect1 = nullptr;
    engine::ui::Label* lblTitre = nullptr;
    engine::ui::Label* Label2 = nullptr;
    engine::ui::Label* lblCollision = nullptr;

    // --- Non-visual components -----------------------------------------------------------------------------
    std::unique_ptr<engine::anim::FloatAnimation> faniPrincipale;
    engine::anim::Timer tmFPS;

private:
    engine::PointF FPosDepartCurseur;

public:
    // --- State -----------------------------------------------------------------------------------------------
    bool debut = false;
    std::unique_ptr<engine::image::Bitmap> maHeightMap;
    int indicePhoto = 0;
    float demiHauteurJoueur = 0;
    float miseAEchelle = 0;
    float demiHauteurSol = 0;
    float temps = 0;
    int moitieCarte = 0;
    int fps = 0;

    // --- Properties ----------------------------------------------------------------------------------------
    engine::PointF posDepartCurseur() const { return FPosDepartCurseur; }
    void setPosDepartCurseur(engine::PointF p) { FPosDepartCurseur = p; }
    // Turns the view by the drag from posDepartCurseur to the given pointer position.
    void setAngleDeVue(engine::PointF p);
    // The walker's unit walking axis (from the pivot to the eye).
    engine::Point3D direction() const;

    // --- Handlers and methods --------------------------------------------------------------------------------
    void FormCreate();
    void FormDestroy();
    // Decodes every image; `apresLaCarteDesHauteurs` runs as soon as the heightmap is, beside the others. A
    // failure names the first image in table order that failed, then what the function raised.
    void ChargerTextures(const std::function<void()>& apresLaCarteDesHauteurs);
    void CreerIle(int nbSubdivisions);
    void ConstructionObjets(const engine::Point3D& position, const engine::Point3D& taille, TTypeObjet typeObjet,
                            float orientation);
    void FormKeyDown(int key);
    void viewportMouseDown(int buttons, float x, float y);
    void viewportMouseMove(int buttons, float x, float y);
    void viewportMouseWheel(int wheelDelta);
    void viewportPaint();
    void mSolRender(engine::scene::Object3D& sender, engine::render::Context3D& context);
    void pMerRender(engine::scene::Object3D& sender, engine::render::Context3D& context);
    void faniPrincipaleProcess();
    void faniJourNuitProcess();
    void imgLumiereClick();
    void CaptureImageBTNClick();
    void tbZoomCarteTracking();
    void tmFPSTimer();

    // Public for tests; the program's own callers are the handlers above.
    void PlacerObjets();
    float CalculerHauteur(const engine::Point3D& p) const;
    static float InterpolationBarycentrique(const engine::Point3D& a, const engine::Point3D& b,
                                            const engine::Point3D& c, const engine::PointF& p);
    bool DetecterCollision();
    static engine::Point3D TailleObjet(const engine::scene::Object3D* objet);
    void AnimerSurface(engine::scene::Plane& plane, const engine::Point3D& origine, const engine::Point3D& centre,
                       const engine::Point3D& vague, int n);
    void AnimerNuages();
    // Leaves out of a cloud's plane the margins of its texture that stay fully transparent (26 to 29 % of each
    // plane): the same picture for less fill.
    void CadrerNuage(engine::scene::Plane& nuage);
    void CreerCarte();
    void RelancerAnimations();

    // The shared random generator (seeded by FormCreate; the cloud layer is its only user).
    engine::Random aleatoire;

private:
    // Built in the scene folder: every component with its design values.
    void CreerScene();
    void CreerPanneau();
    // Before each render of the main view: applies the environment batch started by the last render of the
    // sea, so that this render shows it.
    void AppliquerEnvironnement();

    std::string texturesDir_;
    // Components the form owns outside the scene tree (most material sources).
    std::vector<std::unique_ptr<engine::scene::Node>> composants_;
    std::unique_ptr<environment::EnvironmentPasses> environnement_;
    // Per cloud texture, the outline of what it shows, measured again only when the texture changes.
    struct CadreNuage {
        std::uint64_t version = 0;
        std::vector<glm::vec2> contour;
    };
    std::map<const engine::image::Bitmap*, CadreNuage> cadresNuages_;
};
