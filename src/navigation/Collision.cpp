// The collision test: does the probe, where the tick put it, stand inside a solid object on the ground?
#include "app/Principale.h"

#include <cmath>

namespace {

// Only the ground's direct children of these kinds are solid: buildings, models, towers and poles, and the
// placed copies. Planes (the lake, the sea) and lights are walked through.
const engine::scene::Object3D* solide(const engine::scene::Node* enfant)
{
    using namespace engine::scene;
    if (auto* o = dynamic_cast<const RoundedBox*>(enfant))
        return o;
    if (auto* o = dynamic_cast<const Model3D*>(enfant))
        return o;
    if (auto* o = dynamic_cast<const Cylinder*>(enfant))
        return o;
    return dynamic_cast<const ProxyObject*>(enfant);
}

} // namespace

bool TfPrincipale::DetecterCollision()
{
    bool resultat = false;
    lblCollision->text.clear();
    const std::size_t n = mSol->childrenCount();
    for (std::size_t i = 0; i < n; ++i) {
        const engine::scene::Object3D* enfant = solide(mSol->child(i));
        if (!enfant)
            continue;
        const glm::vec3 q(dmyProchainePosition->absolutePosition());
        const glm::vec3 l = enfant->absoluteToLocal3D(q);
        const Point3D h = (TailleObjet(enfant) + TailleObjet(dmyProchainePosition)) / 2;
        if (std::abs(l.x) < h.X && std::abs(l.y) < h.Y && std::abs(l.z) < h.Z) {
            resultat = true;
            lblCollision->text = "Collision avec " + enfant->name();
            break;
        }
    }
    return resultat;
}

Point3D TfPrincipale::TailleObjet(const engine::scene::Object3D* objet)
{
    if (!objet)
        return {};
    return {objet->width(), objet->height(), objet->depth()};
}
