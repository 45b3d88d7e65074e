// The torch switch: the icon's tint is the only record of whether the walker's spot light is on.
#include "app/Principale.h"

namespace {
constexpr engine::AlphaColor torchOffColour = 0xFFAE8220;
constexpr engine::AlphaColor torchOnColour = 0xFFD01414;
} // namespace

void TfPrincipale::imgLumiereClick()
{
    if (FillRGBEffect2->color == torchOffColour) {
        lJoueur->enabled = true;
        FillRGBEffect2->color = torchOnColour;
    } else {
        lJoueur->enabled = false;
        FillRGBEffect2->color = torchOffColour;
    }
}
