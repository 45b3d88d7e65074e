// The collision test: does the probe, where the tick put it, stand inside a solid object on the ground?
#include "navigation/Collision.h"

#include "app/Principale.h"

#include <cmath>

using engine::Point3D;

namespace navigation {

bool chevauche(const glm::vec3& local, const engine::Point3D& tailleObjet, const engine::Point3D& tailleSonde)
{
    const engine::Point3D h = (tailleObjet + tailleSonde) / 2;
    return std::abs(local.x) < h.X && std::abs(local.y) < h.Y && std::abs(local.z) < h.Z;
}

} // namespace navigation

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
        if (navigation::chevauche(l, TailleObjet(enfant), TailleObjet(dmyProchainePosition))) {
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
