// The day and night cycle: the in-game clock and the lighting state that follow the sun rig's angle.
#include "environment/JourNuit.h"

#include "app/Principale.h"

#include <cmath>
#include <cstdio>

namespace environment {

std::string heureDuJeu(float angle)
{
    // One degree is four in-game minutes and the rig's 0 is noon; nearbyint rounds halves to even.
    const int quarts = int(std::nearbyint(4.0 * double(angle)));
    const int minutes = (angle >= 0 && angle < 180) ? quarts + 720 : quarts - 720;
    char heure[32];
    std::snprintf(heure, sizeof heure, "%.2d:%.2d", minutes / 60, minutes % 60);
    return heure;
}

} // namespace environment

void TfPrincipale::faniJourNuitProcess()
{
    const float a = dmySoleil->rotationAngle().z;
    lblHeure->text = environment::heureDuJeu(a);

    engine::scene::Light* const villes[] = {l1Ville1, l2Ville1, l1Ville2, l1Ville3};
    if ((a > 80 && a < 100) || (a > 260 && a < 280)) {
        viewport->color = 0xFF00008B;
        sCiel->setMaterialSource(TextureCielNuit);
        sCiel->setOpacity(0.5f);
        lSoleil->enabled = true;
        for (engine::scene::Light* l : villes)
            l->enabled = false;
    } else if (a >= 100 && a <= 260) {
        // The night sky set at dusk stays: night only darkens it.
        viewport->color = 0xFF000000;
        sCiel->setOpacity(1);
        lSoleil->enabled = false;
        for (engine::scene::Light* l : villes)
            l->enabled = true;
    } else {
        // The lights stay as dawn (or the form) left them.
        viewport->color = 0xFF6495ED;
        sCiel->setOpacity(0.01f);
        sCiel->setMaterialSource(CouleurCielJour);
    }
}
