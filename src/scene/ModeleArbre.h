// The tree template's geometry: a low-polygon fir tree made of a foliage mesh and a trunk mesh.
#pragma once

#include "engine/scene/Material.h"
#include "engine/scene/Objects.h"

namespace scene {

// Extents of the two meshes in the model's own frame (+Y up), as the tree was modelled.
inline constexpr engine::scene::BoundingBox boiteFeuillage{{-1.1625f, -1.1182f, -1.1199f}, {1.1431f, 3.2270f, 1.1562f}};
inline constexpr engine::scene::BoundingBox boiteTronc{{-0.4018f, -1.8956f, -0.3730f}, {0.3641f, -0.7202f, 0.3812f}};

// Adds the foliage and then the trunk to the model as two meshes drawn as their data stand. Every triangle is
// flat-shaded (its own three corners, one normal pointing out of the tree); the meshes carry no texture.
void construireModeleArbre(engine::scene::Model3D& modele, const engine::scene::MaterialSource* feuillage,
                           const engine::scene::MaterialSource* tronc);

} // namespace scene
