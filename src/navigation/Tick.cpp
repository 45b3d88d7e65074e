// The simulation tick: one step of the walker along its view, on the ground, stopped by objects, with the
// minimap marker at the candidate point; and the walking axis it steps along.
#include "app/Principale.h"

#include <glm/geometric.hpp>

using engine::Point3D;

namespace {

// The eye stands this far above the walker's half height over the ground.
constexpr long double hausseOeil = 1.4L;
// The minimap's marker rig always hovers at this Y, above the picture plane.
constexpr float niveauMarqueur = -50;

} // namespace

void TfPrincipale::faniPrincipaleProcess()
{
    if (debut) {
        // The minimap is a snapshot of the overhead view: wait until the view really holds one.
        if (!viewport->context || viewport->framesRendered == 0 || viewport->lastFrameCamera != Camera3)
            return;
        CreerCarte();
        debut = false;
        return;
    }

    const Point3D p = Point3D::from(dmyJoueurOrientation->position());
    const Point3D d = direction();
    const float s = tbVitesse->value();
    const Point3D candidat{p.X + s * d.X, p.Y + s * d.Y, p.Z + s * d.Z};
    dmyProchainePosition->setPosition(candidat);

    if (!mSol->data().vertices().empty()) {
        const float h = CalculerHauteur(candidat);
        const long double dessus = h - static_cast<long double>(demiHauteurJoueur) - hausseOeil;
        dmyProchainePosition->setPositionY(static_cast<float>(dessus));
        if (!DetecterCollision())
            dmyJoueurOrientation->setPosition(dmyProchainePosition->position());
    }

    dmyProchainePosition->setPositionY(niveauMarqueur);
    dmyPositionJoueurCarte->setPosition(dmyProchainePosition->position());
}

Point3D TfPrincipale::direction() const
{
    const glm::vec4 v = Camera1->absolutePosition() - dmyJoueurOrientation->absolutePosition();
    const float longueur = glm::length(v);
    const glm::vec4 unitaire = longueur == 0 ? v : v / longueur;
    return {unitaire.x, unitaire.y, unitaire.z};
}
