// The post-process edge filter: smooths the staircase edges of a single-sampled picture in one full-screen pass,
// standing in for multisampling where that costs too much (a software rasteriser).
#pragma once

#include "engine/render/GlObjects.h"
#include "engine/render/ShaderProgram.h"

namespace engine::render {

// Luma from the picture's colour, a local contrast test (a pixel that differs little from its neighbours keeps
// its colour, so textures stay sharp), the edge's direction, a walk along the edge to its ends, and a blend of
// the pixel with its neighbour across the edge by where along a staircase step it lies.
class EdgeFilter {
public:
    // Builds the filter's program; needs a current context.
    EdgeFilter();

    // Draws the picture in `source` (a width x height texture sampled linearly, clamped at its borders) filtered
    // into the framebuffer `target` of the same size. Sets the GL state it needs: no depth test, no blending,
    // no culling; leaves the target framebuffer bound.
    void apply(unsigned source, unsigned target, int width, int height) const;

private:
    gl::ShaderProgram program_;
    // The full-screen triangle needs no vertex buffer, but a core context draws nothing without a vertex array.
    gl::VertexArray noVertices_;
    int texel_ = -1;
};

} // namespace engine::render
