// The minimap's picture: one snapshot of the overhead view, taken on the first tick, after which the main view
// switches to the walker's eye and the sky and sun appear.
#include "app/Principale.h"

#include <cmath>

void TfPrincipale::CreerCarte()
{
    // nearbyint rounds halves to even under the default rounding mode.
    const int largeur = static_cast<int>(std::nearbyint(viewport->bounds.width));
    const int hauteur = static_cast<int>(std::nearbyint(viewport->bounds.height));
    const engine::image::Bitmap instantane = viewport->context->copyToBitmap(largeur, hauteur);

    viewport->camera = Camera1;
    sSoleil->setVisible(true);
    dmySoleil->setVisible(true);
    sCiel->setVisible(true);
    faniCiel->start();

    imgCarte->bitmap = instantane;
    imgCarte->bitmap.markChanged();
}
