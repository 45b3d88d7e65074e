// The fixed-function state of the 3D passes, described in one place and set in full, so no draw relies on what
// an earlier pass (the 2D panel, another view) left behind.
#pragma once

namespace engine::render {

struct DrawState {
    bool depthWrite = true;
    // Off for two-sided objects.
    bool cullBackFaces = true;
    // The object's transform turns the winding over (a negative scale): its front faces are the other ones.
    bool mirrored = false;
};

// State common to a whole 3D view pass: depth test on (less or equal, so lines lifted onto a mesh pass), alpha
// blending that keeps the picture's alpha meaningful, no scissor, all colour channels written.
void beginViewPass();
// The per-draw part. Front faces are the ones wound so that (c - a) x (b - a) points at the eye, the facing
// that MeshData::calcTangentBinormals computes, which is clockwise on screen.
void applyDrawState(const DrawState& state);

} // namespace engine::render
