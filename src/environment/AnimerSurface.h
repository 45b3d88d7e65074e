// The surface wave pass on a bare mesh, shared by the form's direct call and the background batches.
#pragma once

#include "engine/core/Point3D.h"
#include "engine/scene/MeshData.h"

namespace environment {

// Writes, for every grid point (row i, column j) of an n x n two-layer plane mesh, 100 times the sum of the
// wave at `temps` into the Z of both layers, rebuilds normals, tangents and binormals and advances `temps` by
// 0.007. A grid point beyond the buffer raises EArgumentOutOfRangeException there: the points already done
// keep their new heights, and neither the normals nor `temps` change.
void animerMaillage(engine::scene::MeshData& maillage, const engine::Point3D& origine, const engine::Point3D& centre,
                    const engine::Point3D& vague, int n, float& temps);

} // namespace environment
