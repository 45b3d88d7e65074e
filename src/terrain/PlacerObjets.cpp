// The villages and the small wood: proxies of the building and tree models placed on the ground.
#include "app/Principale.h"

#include <memory>
#include <string>

using engine::Point3D;

namespace {

struct Placement {
    TTypeObjet type;
    Point3D position;  // in mSol's frame: X the world X, Y the world Z, Z up
    Point3D taille;    // Width, Height, Depth
    float orientation; // degrees about the object's vertical axis
};

constexpr TTypeObjet batiment = TTypeObjet::batiment;
constexpr TTypeObjet arbre = TTypeObjet::arbre;

constexpr Placement placements[] = {
    // The town on the +X side.
    {batiment, {170, 110, -15}, {4, 12, 2}, 60},
    {batiment, {210, 140, -17}, {20, 6, 3}, 90},
    {batiment, {215, 130, -15}, {4, 8, 2}, 90},
    {batiment, {220, 120, -11}, {5, 20, 3}, 90},
    {batiment, {219, 140, -17}, {20, 6, 3}, 90},
    {batiment, {200, 110, -11}, {5, 20, 3}, 0},
    {batiment, {200, 120, -17}, {4, 8, 2}, 0},
    {batiment, {190, 140, -17}, {20, 6, 3}, 45},
    {batiment, {170, 150, -10}, {5, 20, 3}, 135},
    {batiment, {190, 130, -15}, {4, 8, 2}, 90},
    {batiment, {170, 140, -8}, {5, 20, 3}, 90},
    {batiment, {170, 175, -11}, {5, 20, 3}, 0},
    {batiment, {170, 160, -15}, {4, 8, 2}, 90},
    // A hamlet on the -X side.
    {batiment, {-165, 200, -15}, {4, 20, 2}, 90},
    {batiment, {-155, 205, -15}, {4, 8, 2}, 0},
    {batiment, {-150, 190, -12}, {20, 6, 3}, 45},
    // A village on the -X side, nearer the middle of the island.
    {batiment, {-165, -62, -14}, {4, 9, 2}, 90},
    {batiment, {-160, -62, -14}, {4, 9, 2}, 90},
    {batiment, {-155, -62, -14}, {4, 9, 2}, 90},
    {batiment, {-150, -62, -13}, {4, 9, 2}, 90},
    {batiment, {-145, -62, -12}, {4, 9, 2}, 90},
    {batiment, {-155, -45, -16}, {20, 6, 3}, 0},
    {batiment, {-160, -50, -15}, {4, 20, 2}, 90},
    {batiment, {-155, -55, -15}, {4, 20, 2}, 0},
    {batiment, {-135, -45, -15}, {4, 20, 2}, 0},
    {batiment, {-145, -50, -15}, {4, 20, 2}, 0},
    // The wood, beside the tree model itself.
    {arbre, {-25, 18, 19.5f}, {1, 1, 1}, 0},
    {arbre, {-25, 22, 19.9f}, {1, 1, 1}, 0},
    {arbre, {-24, 25, 19.3f}, {1, 1, 1}, 0},
    {arbre, {-15, 23, 17.5f}, {1, 1, 1}, 0},
    {arbre, {-19, 28, 17.4f}, {1, 1, 1}, 0},
    {arbre, {-25, 33, 18.5f}, {1, 1, 1}, 0},
};

} // namespace

void TfPrincipale::PlacerObjets()
{
    for (const Placement& p : placements)
        ConstructionObjets(p.position, p.taille, p.type, p.orientation);
}

void TfPrincipale::ConstructionObjets(const Point3D& position, const Point3D& taille, TTypeObjet typeObjet,
                                      float orientation)
{
    auto* objet = mSol->addChild(std::make_unique<engine::scene::ProxyObject>());
    objet->sourceObject = typeObjet == TTypeObjet::batiment ? static_cast<engine::scene::Object3D*>(modeleBatiment)
                          : typeObjet == TTypeObjet::arbre  ? modeleArbre
                                                            : nullptr;
    objet->locked = true;
    objet->hitTest = false;
    objet->setSize(taille.X, taille.Y, taille.Z);
    objet->setName("Objet" + std::to_string(mSol->childrenCount()));
    objet->setPosition(position);
    objet->setRotationAngleX(90);
    objet->setRotationAngleY(orientation);
    objet->setVisible(true);
}
