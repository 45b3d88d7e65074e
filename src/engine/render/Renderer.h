// Draws the 3D views: each view into its own offscreen picture, through its camera, with the lights of its scene.
#pragma once

#include "engine/render/LodPrebuilds.h"
#include "engine/ui/Viewport3D.h"

#include <memory>

namespace engine::render {

class TextureCache;

// How meshes as large as the ground are drawn: through their level of detail, the same with the chunks that the
// mesh hides from the eye drawn too, or every triangle (the last two are references that benchmarks and tests
// measure the level of detail against).
enum class LargeMeshDrawing { LevelOfDetail, LevelOfDetailWithHiddenChunks, Full };

class Renderer {
public:
    // Needs a current OpenGL 3.3 core context, which must still be current when the renderer is destroyed.
    explicit Renderer(LargeMeshDrawing largeMeshDrawing = LargeMeshDrawing::LevelOfDetail);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Renders the view's 3D children into the view's own offscreen target of the given size in pixels
    // (multisampled when the view asks for it) and resolves it. Afterwards the view's `context` reads that
    // picture, `framesRendered` and `lastFrameCamera` are updated and `onPaint` has fired. Returns the GL
    // texture name of the resolved colour picture, valid until the view is rendered again; its rows are
    // bottom-up, as GL stores them. A view without a camera is seen from the origin along +Z. A size of zero
    // pixels renders nothing and returns 0. The view's `context` lives as long as the renderer.
    unsigned render(ui::Viewport3D& view, int pixelWidth, int pixelHeight);

    // Level-of-detail terrains started before this renderer existed (see LodPrebuilds), for its first frames.
    void adoptPrebuilds(LodPrebuilds prebuilds);

    // GL textures of bitmaps, uploaded again whenever a bitmap's version changes.
    TextureCache& textures();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine::render
