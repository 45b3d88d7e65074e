// One forward pass per view: opaque meshes in scene order, then translucent ones back to front, render handlers
// right after their object, then the multisample resolve or the edge filter; none for a view whose inputs are
// those of its last picture.
#include "engine/render/Renderer.h"

#include "engine/render/Screen.h"
#include "engine/render/detail/CameraMatrices.h"
#include "engine/render/detail/DrawList.h"
#include "engine/render/detail/DrawState.h"
#include "engine/render/detail/EdgeFilter.h"
#include "engine/render/detail/GlTextureCache.h"
#include "engine/render/detail/GpuMeshCache.h"
#include "engine/render/detail/LineContext.h"
#include "engine/render/detail/OverlayLayer.h"
#include "engine/render/detail/PictureInputs.h"
#include "engine/render/detail/Shading.h"
#include "engine/render/detail/TerrainDrawer.h"
#include "engine/render/detail/TerrainLodDrawer.h"
#include "engine/render/detail/ViewTarget.h"
#include "engine/scene/MirroredLayers.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/matrix.hpp>
#include <optional>
#include <unordered_map>

namespace engine::render {

namespace {

// Views asking for at least this many samples get smooth edges: that many samples (or the most the driver
// allows), or the edge filter; others get neither.
constexpr int kMultisamples = 4;

bool mirroredLayers(GpuMesh& gpu, const scene::MeshData& mesh)
{
    if (!gpu.mirroredLayers)
        gpu.mirroredLayers = scene::hasMirroredLayers(mesh);
    return *gpu.mirroredLayers;
}

const scene::FlatSurface* flatSurface(GpuMesh& gpu, const scene::MeshData& mesh)
{
    if (!gpu.flatLookedFor) {
        gpu.flatSurface = scene::flatSurface(mesh);
        gpu.flatLookedFor = true;
    }
    return gpu.flatSurface ? &*gpu.flatSurface : nullptr;
}

int supportedSamples()
{
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    return std::min(kMultisamples, int(most));
}

bool morphing(TerrainDrawing drawing)
{
    return drawing == TerrainDrawing::MorphingLevelOfDetail ||
           drawing == TerrainDrawing::MorphingLevelOfDetailWithHiddenChunks;
}

bool withHiddenChunks(TerrainDrawing drawing)
{
    return drawing == TerrainDrawing::MorphingLevelOfDetailWithHiddenChunks ||
           drawing == TerrainDrawing::LevelOfDetailWithHiddenChunks;
}

Antialiasing antialiasingFor(Antialiasing requested)
{
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return chooseAntialiasing(requested, name ? name : "");
}

} // namespace

struct Renderer::Impl {
    Impl(TerrainDrawing drawing, Antialiasing requested)
        : terrainDrawer(drawing == TerrainDrawing::Full
                            ? std::unique_ptr<TerrainDrawer>(new FullTerrainDrawer)
                            : std::unique_ptr<TerrainDrawer>(
                                  new TerrainLodDrawer(&prebuilds, morphing(drawing), !withHiddenChunks(drawing)))),
          morphingGround(morphing(drawing)),
          lines(meshes, shading, *terrainDrawer),
          maxSamples(supportedSamples()),
          largest(largestPicture()),
          antialiasing(antialiasingFor(requested))
    {
        if (antialiasing == Antialiasing::EdgeFilter)
            edgeFilter.emplace();
    }

    // Draws the view into its target and resolves it (the edge filter waiting, see ViewTarget), or keeps the
    // target's picture when the view's inputs are those it was drawn from; null when the size is zero.
    ViewTarget* draw(ui::Viewport3D& view, int pixelWidth, int pixelHeight);
    void drawItems(ViewTarget& target, AlphaColor background, const CameraMatrices& camera);
    void drawItem(const DrawItem& item, const CameraMatrices& camera);

    // Before the drawers, which point at it.
    TerrainLodPrebuilds prebuilds;
    Shading shading;
    GpuMeshCache meshes;
    GlTextureCache textureCache;
    std::unique_ptr<TerrainDrawer> terrainDrawer;
    bool morphingGround;
    LineContext lines;
    DrawList drawList;
    int maxSamples;
    LargestPicture largest;
    Antialiasing antialiasing;
    // Built only when it is the way taken: its programs cost start-up time.
    std::optional<EdgeFilter> edgeFilter;
    // A view's picture and what it was drawn from.
    struct View {
        ViewTarget target;
        PictureInputs drawnFrom;
    };
    // After the filter, which their targets point at.
    std::unordered_map<const ui::Viewport3D*, std::unique_ptr<View>> views;
};

void Renderer::Impl::drawItem(const DrawItem& item, const CameraMatrices& camera)
{
    DrawState state;
    state.depthWrite = item.zWrite;
    state.cullBackFaces = !item.twoSide;
    state.mirrored = glm::determinant(glm::mat3(item.model)) < 0;
    if (item.mesh) {
        const bool terrain = item.mesh->terrain();
        GpuMesh& gpu = meshes.meshFor(*item.mesh, terrain ? IndexUpload::WhenAsked : IndexUpload::Now);
        // Without culling a plane's two layers cover the same pixels with the same colour (a back face is lit
        // from its own side): its first layer, standing for both, halves the fill of every cloud.
        const bool oneLayerForTwo = !terrain && item.twoSide && mirroredLayers(gpu, *item.mesh);
        MeshDrawing drawing;
        drawing.coversTwice = oneLayerForTwo;
        drawing.morphingGround = terrain && morphingGround;
        // A cloud seen from below is out of the sun's reach: its pixels need no light at all.
        if (!terrain && Shading::lit(item))
            drawing.flatSurface = flatSurface(gpu, *item.mesh);
        if (shading.prepare(item, textureCache, drawing)) {
            applyDrawState(state);
            glBindVertexArray(gpu.vertexArray.name());
            if (terrain)
                terrainDrawer->draw(*item.mesh, gpu, item.model, camera);
            else if (oneLayerForTwo)
                drawFirstLayer(gpu);
            else
                drawAllTriangles(gpu);
        }
    }
    if (item.handlerOwner) {
        lines.setObject(item.model, state);
        item.handlerOwner->onRender(*item.handlerOwner, lines);
    }
}

Renderer::Renderer(TerrainDrawing terrainDrawing, Antialiasing antialiasing)
    : impl_(std::make_unique<Impl>(terrainDrawing, antialiasing))
{
}

Renderer::~Renderer() = default;

void Renderer::adoptPrebuilds(TerrainLodPrebuilds prebuilds)
{
    impl_->prebuilds = std::move(prebuilds);
}

Antialiasing Renderer::antialiasing() const
{
    return impl_->antialiasing;
}

TextureCache& Renderer::textures()
{
    return impl_->textureCache;
}

unsigned Renderer::render(ui::Viewport3D& view, int pixelWidth, int pixelHeight)
{
    const ViewTarget* target = impl_->draw(view, pixelWidth, pixelHeight);
    return target ? target->texture() : 0;
}

bool Renderer::renderForScreen(ui::Viewport3D& view, int pixelWidth, int pixelHeight)
{
    return impl_->draw(view, pixelWidth, pixelHeight) != nullptr;
}

bool Renderer::show(const ui::Viewport3D& view, ScreenPass& screen, int x, int y, int width, int height,
                    const ShownOverlay& overlay)
{
    const auto found = impl_->views.find(&view);
    if (found == impl_->views.end())
        return false;
    const ViewTarget& target = found->second->target;
    const bool overlayWithin = overlay.layer && overlay.layer->texture() && overlay.x >= x && overlay.y >= y &&
                               overlay.x + overlay.width <= x + width && overlay.y + overlay.height <= y + height;
    const EdgeFilter::Overlay laid{
        overlay.layer ? overlay.layer->texture() : 0u,
        {overlay.x, screen.bottomOf(overlay.y, overlay.height), overlay.width, overlay.height}};
    if (screen.hasDepth() &&
        target.filterOnto(0, {x, screen.bottomOf(y, height), width, height}, overlayWithin ? &laid : nullptr))
        return overlayWithin;
    screen.copy(target.texture(), x, y, width, height);
    return false;
}

ViewTarget* Renderer::Impl::draw(ui::Viewport3D& view, int pixelWidth, int pixelHeight)
{
    if (pixelWidth <= 0 || pixelHeight <= 0)
        return nullptr;
    if (view.onBeforeRender)
        view.onBeforeRender();
    std::unique_ptr<View>& drawn = views[&view];
    if (!drawn)
        drawn = std::make_unique<View>();
    const bool smooth = view.multisample >= kMultisamples;
    const EdgeFilter* filter = smooth && edgeFilter ? &*edgeFilter : nullptr;
    if (drawn->target.prepare(pixelWidth, pixelHeight, smooth && !filter ? maxSamples : 0, filter, largest))
        drawn->drawnFrom.forget();

    const float aspect = float(pixelWidth) / float(pixelHeight);
    const scene::Camera* eye = view.camera;
    const CameraMatrices camera = eye ? cameraMatrices(eye->absoluteMatrix(), eye->angleOfView, aspect, eye->depth)
                                      : cameraMatrices(glm::mat4(1.0f), 45.0f, aspect);
    drawList.build(view, camera);
    if (!drawn->drawnFrom.repeat(view.color, camera, drawList))
        drawItems(drawn->target, view.color, camera);

    view.context = &drawn->target;
    ++view.framesRendered;
    view.lastFrameCamera = view.camera;
    if (view.onPaint)
        view.onPaint();
    return &drawn->target;
}

void Renderer::Impl::drawItems(ViewTarget& target, AlphaColor background, const CameraMatrices& camera)
{
    target.bindForDrawing();
    beginViewPass();
    const glm::vec4 clear = toVec4(background);
    glClearColor(clear.x, clear.y, clear.z, clear.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    shading.beginFrame(camera, drawList.lights());
    for (const DrawItem& item : drawList.opaque())
        drawItem(item, camera);
    for (const DrawItem& item : drawList.translucent())
        drawItem(item, camera);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    target.resolve();
}

} // namespace engine::render
