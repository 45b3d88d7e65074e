// The render handlers of the sea and the ground: the mesh overlays, and the sea's render as the clock of the
// living environment.
#include "app/Principale.h"
#include "engine/render/Context3D.h"
#include "environment/EnvironmentPasses.h"

using engine::Point3D;

void TfPrincipale::AppliquerEnvironnement()
{
    if (environnement_)
        environnement_->finish();
}

void TfPrincipale::pMerRender(engine::scene::Object3D&, engine::render::Context3D& context)
{
    // Drawn before any batch is published here, so the lines lie on the buffer the sea was just drawn from.
    if (cbGrille->isChecked)
        context.drawLines(pMer->data(), mCouleurToitPhare, 0.25f);

    if (!environnement_)
        environnement_ = std::make_unique<environment::EnvironmentPasses>(temps, [this] { AnimerNuages(); });
    const environment::SurfacePass mer{pMer, Point3D{0, 0, pMer->position().z}, Point3D{50, 50, 0} / 2,
                                       Point3D{0.007f, 0.1f, 5}, 50};
    const int cotes = pDrapeau->subdivisionsHeight();
    const environment::SurfacePass drapeau{pDrapeau, Point3D{0, 0, 0},
                                           Point3D{float(pDrapeau->subdivisionsWidth()), float(cotes), 0} / 2,
                                           Point3D{0.001f, 0.9f, 20}, cotes};
    environnement_->render(mer, drapeau);
}

void TfPrincipale::mSolRender(engine::scene::Object3D&, engine::render::Context3D& context)
{
    if (cbGrille->isChecked)
        context.drawLines(mSol->data(), couleurMaillage, 0.25f);
}
