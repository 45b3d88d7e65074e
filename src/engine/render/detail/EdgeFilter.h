// The post-process edge filter: smooths the staircase edges of a single-sampled picture in two full-screen passes,
// standing in for multisampling where that costs too much (a software rasteriser).
#pragma once

#include "engine/render/detail/GlObjects.h"
#include "engine/render/detail/ShaderProgram.h"

#include <string>

namespace engine::render {

// A local contrast test finds the pixels on edges (a pixel that differs little from its neighbours keeps its
// colour, so textures stay sharp); on those, the edge's direction, a walk along the edge to its ends, and a blend
// of the pixel with its neighbour across the edge by where along a staircase step it lies.
//
// The first pass copies the pixels off the edges and writes their depth into the target's depth buffer; the
// second, depth-tested against it, smooths only the edge pixels. A software rasteriser runs every instruction of a
// shader for every pixel of a block whatever its branches take, but leaves out the blocks that fail an early
// depth test: the second pass's walk costs only where there are edges (a single pass cost ten times as much).
class EdgeFilter {
public:
    // Builds the filter's programs; needs a current context.
    EdgeFilter();

    // Where a picture is drawn in a framebuffer: GL pixel coordinates, rows counted from the bottom.
    struct Placement {
        int x = 0, y = 0, width = 0, height = 0;
    };

    // A layer of the target's size whose colours are premultiplied by their alpha (see OverlayLayer), to lay over
    // the filtered picture within `area` (which lies within the placement) by the filter's own passes.
    struct Overlay {
        unsigned texture = 0;
        Placement area;
    };

    // Draws the picture in `source` (a texture of the placement's size, sampled linearly, clamped at its borders)
    // filtered onto the placement in the framebuffer `target`, whose depth buffer the filter uses for its own
    // marks (it clears it), with `overlay` laid over it when given. Sets the GL state it needs (no blending,
    // culling or scissor) and leaves the depth test off and the target bound.
    void apply(unsigned source, unsigned target, Placement at, const Overlay* overlay = nullptr) const;

private:
    struct Pass {
        gl::ShaderProgram program;
        int texel = -1;
        int origin = -1;
    };
    struct Passes {
        Pass mark, smooth;
    };
    static Pass build(const char* label, const std::string& fragmentSource);
    static Passes buildPasses(bool overlay);
    static void draw(const Pass& pass, Placement at);
    static void drawPasses(const Passes& passes, Placement at);

    // The passes run every instruction of their shader for every pixel they draw, the overlay's fetch included:
    // with an overlay, the part of the placement it covers is drawn by passes that lay it, the rest by those that
    // do not.
    Passes plain_, overlaid_;
    // The full-screen triangle needs no vertex buffer, but a core context draws nothing without a vertex array.
    gl::VertexArray noVertices_;
};

} // namespace engine::render
