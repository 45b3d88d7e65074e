// The cloud layer: one more cloud while the slider asks for more, then every cloud drifts along X and wraps.
#include "app/Principale.h"

using engine::Point3D;

void TfPrincipale::AnimerNuages()
{
    using engine::scene::Plane;

    // Every child of dmyNuages but its material source is a cloud.
    const std::size_t enfants = dmyNuages->childrenCount();
    if (double(tbNuages->value()) > double(enfants) - 1) {
        Plane* nuage = dmyNuages->emplaceChild<Plane>();
        const int s = aleatoire.next(1500);
        const int k = aleatoire.next(3);
        const double largeur = s;
        switch (k) {
        case 0:
            nuage->setMaterialSource(TextureNuage2);
            nuage->setSize(float(largeur), float(largeur / 2), 0.001f);
            break;
        case 1:
            nuage->setMaterialSource(TextureNuage);
            nuage->setSize(float(largeur), float(largeur / 3), 0.001f);
            break;
        default:
            nuage->setMaterialSource(TextureNuage3);
            nuage->setSize(float(largeur), float(largeur / 1.5), 0.001f);
            break;
        }
        CadrerNuage(*nuage);
        nuage->twoSide = true;
        nuage->setRotationAngleX(90);
        nuage->setOpacity(float(aleatoire.next()));
        nuage->zWrite = false;
        nuage->hitTest = false;
        // Named draws: the generator's sequence must be consumed in the order X, Y, Z.
        const double x = aleatoire.next();
        const double y = aleatoire.next();
        const double z = aleatoire.next();
        nuage->setPosition(Point3D{float(x * 2000 - 1000), float(y * -100 - 50), float(z * 1000 - 500)});
        nuage->setRotationAngleZ(float(aleatoire.next() * 360));
    }

    for (std::size_t i = 0; i < dmyNuages->childrenCount(); ++i) {
        auto* nuage = dynamic_cast<Plane*>(dmyNuages->child(i));
        if (!nuage)
            continue;
        const glm::vec3 p = nuage->position();
        // The higher the cloud (the more negative Y), the slower it drifts.
        const float x = float(double(p.x) + (-50.0 / double(p.y)));
        nuage->setPositionX(x);
        if (x > 1000) {
            const double y = aleatoire.next();
            const double z = aleatoire.next();
            nuage->setPosition(Point3D{-1000, float(y * -100 - 50), float(z * 1000 - 500)});
        }
    }
}
