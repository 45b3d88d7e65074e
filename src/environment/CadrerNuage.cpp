// A cloud's plane trimmed to the octagon around the part of its texture that shows, each texture measured once.
#include "app/Principale.h"

#include "engine/image/OpaqueBox.h"

namespace {

// The mipmap levels through which a trimmed cloud looks exactly as a whole one: down to the 32 x 32 texels of a
// 256-texel picture. The octagon around what they show keeps 60 to 62 % of the plane's area, against 71 to 74 %
// for the box around it; the coarser levels spread a faint alpha over the whole picture, so beyond them only far
// clouds seen edge on, a row or two of pixels high, lose a faint rim.
constexpr int kNiveauxExacts = 4;

} // namespace

void TfPrincipale::CadrerNuage(engine::scene::Plane& nuage)
{
    const auto* materiau = dynamic_cast<const engine::scene::LightMaterialSource*>(nuage.materialSource());
    if (!materiau)
        return;
    const engine::image::Bitmap& texture = materiau->texture;
    CadreNuage& cadre = cadresNuages_[&texture];
    if (cadre.version != texture.version()) {
        cadre.version = texture.version();
        cadre.contour = engine::image::sampledOutline(texture, kNiveauxExacts);
    }
    // A texture that shows nothing leaves its clouds whole: there is no part to keep.
    if (cadre.contour.empty())
        return;
    nuage.showOnlyInside(cadre.contour);
}
