// One forward pass per view: opaque meshes in scene order, then translucent ones back to front, render handlers
// right after their object, then the multisample resolve.
#include "engine/render/Renderer.h"

#include "engine/render/CameraMatrices.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawState.h"
#include "engine/render/GlTextureCache.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/LargeMeshDrawer.h"
#include "engine/render/LineContext.h"
#include "engine/render/LodMeshDrawer.h"
#include "engine/render/Shading.h"
#include "engine/render/ViewTarget.h"
#include "engine/scene/MirroredLayers.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/matrix.hpp>
#include <unordered_map>

namespace engine::render {

namespace {

// Views asking for at least this many samples get them (or the most the driver allows); others get none.
constexpr int kMultisamples = 4;

bool mirroredLayers(GpuMesh& gpu, const scene::MeshData& mesh)
{
    if (!gpu.mirroredLayers)
        gpu.mirroredLayers = scene::hasMirroredLayers(mesh);
    return *gpu.mirroredLayers;
}

int supportedSamples()
{
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    return std::min(kMultisamples, int(most));
}

} // namespace

struct Renderer::Impl {
    explicit Impl(LargeMeshDrawing drawing)
        : largeMeshes(drawing == LargeMeshDrawing::Full
                          ? std::unique_ptr<LargeMeshDrawer>(new FullMeshDrawer)
                          : std::unique_ptr<LargeMeshDrawer>(new LodMeshDrawer(
                                &prebuilds, drawing != LargeMeshDrawing::LevelOfDetailWithHiddenChunks))),
          lines(meshes, shading, *largeMeshes), maxSamples(supportedSamples())
    {
    }

    void drawItem(const DrawItem& item, const CameraMatrices& camera);

    // Before the drawers, which point at it.
    LodPrebuilds prebuilds;
    Shading shading;
    GpuMeshCache meshes;
    GlTextureCache textureCache;
    std::unique_ptr<LargeMeshDrawer> largeMeshes;
    LineContext lines;
    DrawList drawList;
    std::unordered_map<const ui::Viewport3D*, std::unique_ptr<ViewTarget>> targets;
    int maxSamples;
};

void Renderer::Impl::drawItem(const DrawItem& item, const CameraMatrices& camera)
{
    DrawState state;
    state.depthWrite = item.zWrite;
    state.cullBackFaces = !item.twoSide;
    state.mirrored = glm::determinant(glm::mat3(item.model)) < 0;
    if (item.mesh) {
        GpuMesh& gpu = meshes.meshFor(*item.mesh);
        const bool large = gpu.vertexCount > kLargeMeshVertices;
        // Without culling a plane's two layers cover the same pixels with the same colour (a back face is lit
        // from its own side): its first layer, standing for both, halves the fill of every cloud.
        const bool oneLayerForTwo = !large && item.twoSide && mirroredLayers(gpu, *item.mesh);
        if (shading.prepare(item, textureCache, oneLayerForTwo)) {
            applyDrawState(state);
            glBindVertexArray(gpu.vertexArray.name());
            if (large)
                largeMeshes->draw(*item.mesh, gpu, item.model, camera);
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

Renderer::Renderer(LargeMeshDrawing largeMeshDrawing) : impl_(std::make_unique<Impl>(largeMeshDrawing)) {}

Renderer::~Renderer() = default;

void Renderer::adoptPrebuilds(LodPrebuilds prebuilds)
{
    impl_->prebuilds = std::move(prebuilds);
}

TextureCache& Renderer::textures()
{
    return impl_->textureCache;
}

unsigned Renderer::render(ui::Viewport3D& view, int pixelWidth, int pixelHeight)
{
    if (pixelWidth <= 0 || pixelHeight <= 0)
        return 0;
    Impl& d = *impl_;
    std::unique_ptr<ViewTarget>& target = d.targets[&view];
    if (!target)
        target = std::make_unique<ViewTarget>();
    target->prepare(pixelWidth, pixelHeight, view.multisample >= kMultisamples ? d.maxSamples : 0);

    target->bindForDrawing();
    beginViewPass();
    const glm::vec4 background = toVec4(view.color);
    glClearColor(background.x, background.y, background.z, background.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const float aspect = float(pixelWidth) / float(pixelHeight);
    const CameraMatrices camera = view.camera
                                      ? cameraMatrices(view.camera->absoluteMatrix(), view.camera->angleOfView, aspect)
                                      : cameraMatrices(glm::mat4(1.0f), 45.0f, aspect);
    d.drawList.build(view, camera);
    d.shading.beginFrame(camera, d.drawList.lights());
    for (const DrawItem& item : d.drawList.opaque())
        d.drawItem(item, camera);
    for (const DrawItem& item : d.drawList.translucent())
        d.drawItem(item, camera);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    target->resolve();

    view.context = target.get();
    ++view.framesRendered;
    view.lastFrameCamera = view.camera;
    if (view.onPaint)
        view.onPaint();
    return target->texture();
}

} // namespace engine::render
