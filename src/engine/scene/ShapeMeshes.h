// Mesh generators for the shapes, each in the unit box centred on the origin.
#pragma once

#include "engine/scene/MeshData.h"

#include <glm/vec2.hpp>
#include <vector>

namespace engine::scene {

// Subdivided plane in two layers: grid point (row i, column j) is vertex i*(W+1)+j of the front layer and
// L+i*(W+1)+j of the back layer (L = (W+1)(H+1)); position (j/W - 0.5, i/H - 0.5, 0), texture (j/W, i/H);
// normals (0,0,-1) in front and (0,0,1) behind; per cell c, c+1, e, e, c+1, e+1 in front and the same two
// triangles wound the other way behind (e = c + W + 1). With `from` and `to`, the grid spans only texture
// coordinates `from` to `to` instead, each point keeping its position (texture - 0.5).
MeshData makePlaneMesh(int subdivisionsWidth, int subdivisionsHeight, glm::vec2 from = glm::vec2(0.0f),
                       glm::vec2 to = glm::vec2(1.0f));

// The part of the plane inside a convex polygon of texture coordinates, its corners turning the way (0, 0),
// (1, 0), (0, 1) do: the same two layers as the plane's, corner k being vertex k of the front layer and L+k of
// the back (L corners), at position (texture - 0.5), fanned out from corner 0 (0, k, k+1 in front).
MeshData makeOutlinedPlaneMesh(const std::vector<glm::vec2>& outline);

MeshData makeSphereMesh(int subdivisionsAxes, int subdivisionsHeight);
// Axis along Y, with caps.
MeshData makeCylinderMesh(int subdivisionsAxes);
// Axis along Y, apex at -Y (the top), base cap at +Y.
MeshData makeConeMesh(int subdivisionsAxes);
// A box: front (-Z) and back (+Z) faces in one mesh, the four sides in the other.
MeshData makeBoxFrontBackMesh();
MeshData makeBoxShaftMesh();

} // namespace engine::scene
