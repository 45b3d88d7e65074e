// Steering the walker: speed and heading from the keys and the wheel, the view turned by a left-button drag,
// the minimap zoom; pointer and zoom events also nudge the running animations.
#include "app/Principale.h"

using engine::PointF;

namespace {

// Sums of two floats worked in extended precision and kept as float, as every angle and speed is.
float somme(long double a, long double b)
{
    return static_cast<float>(a + b);
}

} // namespace

void TfPrincipale::FormKeyDown(int key)
{
    const float pas = tbVitesse->frequency;
    switch (key) {
    case engine::ui::KeyUp:
        tbVitesse->setValue(somme(tbVitesse->value(), -pas));
        break;
    case engine::ui::KeyDown:
        tbVitesse->setValue(somme(tbVitesse->value(), pas));
        break;
    case engine::ui::KeyEscape:
        tbVitesse->setValue(0);
        break;
    case engine::ui::KeyLeft:
        dmyJoueurOrientation->setRotationAngleY(somme(dmyJoueurOrientation->rotationAngle().y, -1));
        break;
    case engine::ui::KeyRight:
        dmyJoueurOrientation->setRotationAngleY(somme(dmyJoueurOrientation->rotationAngle().y, 1));
        break;
    default:
        break;
    }
    sPositionJoueur->setRotationAngleZ(dmyJoueurOrientation->rotationAngle().y);
}

void TfPrincipale::viewportMouseWheel(int wheelDelta)
{
    tbVitesse->setValue(somme(tbVitesse->value(), static_cast<long double>(wheelDelta) / -2000.0L));
}

void TfPrincipale::viewportMouseDown(int buttons, float x, float y)
{
    if (buttons & engine::ui::LeftButton)
        setPosDepartCurseur({x, y});
    RelancerAnimations();
}

void TfPrincipale::viewportMouseMove(int buttons, float x, float y)
{
    if (buttons & engine::ui::LeftButton)
        setAngleDeVue({x, y});
    RelancerAnimations();
}

void TfPrincipale::setAngleDeVue(PointF p)
{
    // Degrees per pixel, from the view's current size: a drag across the whole view turns half a turn.
    const float sx = 180 / viewport->bounds.width;
    const float sy = 180 / viewport->bounds.height;
    const PointF depart = posDepartCurseur();

    // Each product is a float; only the sums are worked wider.
    const long double tourne = static_cast<long double>(p.X * sx) - depart.X * sx;
    dmyJoueurOrientation->setRotationAngleY(somme(tourne, dmyJoueurOrientation->rotationAngle().y));
    sPositionJoueur->setRotationAngleZ(dmyJoueurOrientation->rotationAngle().y);

    const long double incline = static_cast<long double>(depart.Y * sy) - p.Y * sy;
    dmyJoueur->setRotationAngleX(somme(incline, dmyJoueur->rotationAngle().x));

    setPosDepartCurseur(p);
}

void TfPrincipale::tbZoomCarteTracking()
{
    Camera2->setPositionY(-tbZoomCarte->value());
    sPositionJoueur->setPositionY(somme(Camera2->position().y, 10));
    RelancerAnimations();
}

void TfPrincipale::RelancerAnimations()
{
    for (engine::anim::FloatAnimation* animation : {faniCiel, faniPrincipale.get(), faniJourNuit})
        animation->processTick(0, 0);
}
