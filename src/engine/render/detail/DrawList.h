// What one frame of a view draws: its visible meshes split into opaque and translucent (back to front), the
// lights that shine on them and the objects whose render handlers run. Pure logic, built without GL.
#pragma once

#include "engine/render/detail/CameraMatrices.h"
#include "engine/render/detail/Frustum.h"
#include "engine/scene/Objects.h"

#include <cstddef>
#include <vector>

namespace engine::render {

// The lit shader holds this many lights; further ones in the scene are left out.
inline constexpr std::size_t kMaxLights = 8;
// A proxy may show another proxy, but a chain this deep is taken for a loop and cut.
inline constexpr int kMaxProxyNesting = 4;

struct LightInfo {
    scene::LightType type = scene::LightType::Directional;
    glm::vec3 color{1.0f};
    glm::vec3 position{0.0f};
    // Along the light's own +Z, unit length.
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    // Half-angle of the cone, in degrees; 180 lights all round.
    float spotCutOff = 180;
    float spotExponent = 0;
};

struct DrawItem {
    // Null for an object that draws nothing of its own but has a render handler to run.
    const scene::MeshData* mesh = nullptr;
    const scene::MaterialSource* material = nullptr;
    // An image plane's picture, drawn unlit instead of a material.
    const image::Bitmap* picture = nullptr;
    // Mesh coordinates to world: the absolute matrix times the stretch onto the object's size.
    glm::mat4 model{1.0f};
    float opacity = 1;
    bool twoSide = false;
    bool zWrite = true;
    // Bounding sphere of this mesh in the world.
    glm::vec3 centre{0.0f};
    float radius = 0;
    // From the eye to the centre of the whole object (all its parts), the key of the back-to-front order.
    float distance = 0;
    // Whose onRender runs right after this item is drawn.
    scene::Object3D* handlerOwner = nullptr;
    // Position in the traversal, so equal distances keep the scene's order (the parts of one object together).
    std::size_t order = 0;
};

class DrawList {
public:
    // Walks the view's 3D children: invisible subtrees and nodes that are not 3D objects (material sources,
    // animations) are skipped, meshes whose bounding sphere lies outside the frustum are left out unless their
    // object has a render handler (which runs on every frame the object is shown). A proxy draws its source
    // (shown or not) and the source's shown children in the proxy's frame, the source with the proxy's size; the
    // source's render handler and lights stay with the source. The vectors keep their capacity from frame to
    // frame.
    void build(scene::Node& view, const CameraMatrices& camera);

    // In scene order.
    const std::vector<DrawItem>& opaque() const { return opaque_; }
    // Opacity below 1 or depth writes off; farthest first.
    const std::vector<DrawItem>& translucent() const { return translucent_; }
    // Enabled lights of shown subtrees, in scene order, at most kMaxLights.
    const std::vector<LightInfo>& lights() const { return lights_; }

private:
    void visit(scene::Node& node, const glm::mat4& parentMatrix, float parentOpacity, int proxyDepth);
    // Adds what `look` shows at `matrix` with `size`; returns whether `handlerOwner` got an item to run after.
    bool addLook(scene::Object3D& look, const glm::mat4& matrix, glm::vec3 size, float opacity,
                 scene::Object3D* handlerOwner, int proxyDepth);
    // `picture`, when given, replaces the parts' materials (an image plane).
    bool addMeshObject(const scene::MeshObject& look, const glm::mat4& matrix, glm::vec3 size, float opacity,
                       scene::Object3D* handlerOwner, const image::Bitmap* picture);
    void collectLight(const scene::Light& light, const glm::mat4& matrix);
    std::vector<DrawItem>& listFor(float opacity, bool zWrite);

    glm::vec3 eye_{0.0f};
    Frustum frustum_;
    std::size_t order_ = 0;
    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> translucent_;
    std::vector<LightInfo> lights_;
};

} // namespace engine::render
