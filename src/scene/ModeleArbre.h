// The tree template's geometry: a low-polygon fir tree made of a foliage mesh and a trunk mesh.
#pragma once

#include "engine/scene/Material.h"
#include "engine/scene/Objects.h"

#include <glm/vec3.hpp>

namespace scene {

// Each mesh of the model: its Position, the centre of its vertices' bounding box in the model's own frame
// (+Y up), and that box's extent, as the tree was modelled.
struct PieceArbre {
    glm::vec3 position;
    glm::vec3 taille;
};
inline constexpr PieceArbre pieceFeuillage{{-0.00966f, 1.05443f, 0.01820f}, {2.30560f, 4.34521f, 2.27610f}};
inline constexpr PieceArbre pieceTronc{{-0.01889f, -1.30788f, 0.00409f}, {0.76589f, 1.17545f, 0.75425f}};

// Adds the foliage and then the trunk to the model as two meshes drawn as their data stand, each at its
// Position with its vertices about it. Every triangle is flat-shaded (its own three corners, one normal
// pointing out of the tree); the meshes carry no texture.
void construireModeleArbre(engine::scene::Model3D& modele, const engine::scene::MaterialSource* feuillage,
                           const engine::scene::MaterialSource* tronc);

} // namespace scene
