// Draws the 3D views: each view into its own offscreen picture, through its camera, with the lights of its scene.
#pragma once

#include "engine/render/Antialiasing.h"
#include "engine/render/detail/TerrainLodPrebuilds.h"
#include "engine/ui/Viewport3D.h"

#include <memory>

namespace engine::render {

class OverlayLayer;
class ScreenPass;
class TextureCache;

// A layer laid over a view's picture on the window, and the window's pixels it covers, counted from the top-left
// corner.
struct ShownOverlay {
    const OverlayLayer* layer = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
};

// How terrains (meshes marked so, as the ground is) are drawn: through their level of detail with a three-pixel tolerance whose
// vertices glide between levels; through it with a one-pixel tolerance whose levels switch at once (the reference
// for the morphing one); either with the chunks that the mesh hides from the eye drawn too (the references for
// leaving them out); or every triangle (the reference that benchmarks and tests measure them all against).
enum class TerrainDrawing {
    MorphingLevelOfDetail,
    LevelOfDetail,
    MorphingLevelOfDetailWithHiddenChunks,
    LevelOfDetailWithHiddenChunks,
    Full
};

class Renderer {
public:
    // Needs a current OpenGL 3.3 core context, which must still be current when the renderer is destroyed.
    // `antialiasing` forces a way for tests and measurements; by default the GL's renderer string chooses.
    explicit Renderer(TerrainDrawing terrainDrawing = TerrainDrawing::MorphingLevelOfDetail,
                      Antialiasing antialiasing = Antialiasing::ByRenderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Renders the view's 3D children into the view's own offscreen target of the given size in pixels and
    // resolves it. A view that asks for multisampling gets smooth edges the renderer's way: multisampled, or
    // drawn at one sample and edge-filtered. A view whose last picture was drawn from the same camera,
    // background, lights and draws (their meshes, pictures and materials unchanged) keeps that picture, unless it
    // shows a terrain or an object with a render handler. Afterwards the view's `context` reads that
    // picture, `framesRendered` and `lastFrameCamera` are updated and `onPaint` has fired. Returns the GL
    // texture name of the resolved colour picture, valid until the view is rendered again; its rows are
    // bottom-up, as GL stores them. A view without a camera is seen from the origin along +Z. A size of zero
    // pixels renders nothing and returns 0. The view's `context` lives as long as the renderer.
    unsigned render(ui::Viewport3D& view, int pixelWidth, int pixelHeight);
    // Renders as `render` does a view whose picture goes onto the window through `show`: where the edge filter
    // is the way, its pass then draws straight onto the window rather than into the view's texture, which is
    // filtered only if something asks for it (the view's `context`). False when nothing was rendered.
    bool renderForScreen(ui::Viewport3D& view, int pixelWidth, int pixelHeight);
    // Puts the view's last picture onto the window's pixel rectangle (x, y) w x h, counted from its top-left
    // corner, through `screen`: filtered straight onto it, or copied (stretched when the sizes differ). Where the
    // filter draws it and `overlay` lies within the rectangle, the filter's passes lay the overlay over it too, a
    // pass over the window fewer: true then, false when the overlay is still to be laid.
    bool show(const ui::Viewport3D& view, ScreenPass& screen, int x, int y, int width, int height,
              const ShownOverlay& overlay = {});

    // Level-of-detail terrains started before this renderer existed (see TerrainLodPrebuilds), for its first frames.
    void adoptPrebuilds(TerrainLodPrebuilds prebuilds);

    // The way views asking for multisampling are smoothed: Multisample or EdgeFilter, never ByRenderer.
    Antialiasing antialiasing() const;

    // GL textures of bitmaps, uploaded again whenever a bitmap's version changes.
    TextureCache& textures();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine::render
