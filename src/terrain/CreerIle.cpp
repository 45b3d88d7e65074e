// The island's ground: the relief sculpted from the heightmap, given to mSol with its scale, then populated.
#include "app/Principale.h"
#include "terrain/Relief.h"

#include <utility>

void TfPrincipale::CreerIle(int nbSubdivisions)
{
    if (nbSubdivisions <= 0)
        return;

    const engine::image::Bitmap aucuneImage;
    const engine::image::Bitmap& heightmap = maHeightMap ? *maHeightMap : aucuneImage;
    terrain::Relief relief = terrain::sculpterRelief(heightmap, nbSubdivisions, texturesDir_ + "/heightmap.jpg");

    mSol->setSize(512, 512, 50);
    // The relief is dropped right after this, so handing its buffers over gives mSol the same independent
    // copy that a deep copy would, without a second pass over half a million vertices.
    mSol->data().assign(std::move(relief.maillage.vertices()), std::move(relief.maillage.indices()));

    moitieCarte = 512 / 2;
    demiHauteurJoueur = dmyJoueurOrientation->height() / 2;
    miseAEchelle = static_cast<float>(-50.0 / double(relief.moinsHauteurMax));
    demiHauteurSol = mSol->depth() / 2;

    PlacerObjets();
}
