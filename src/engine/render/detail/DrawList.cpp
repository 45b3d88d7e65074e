// Scene traversal into draw items: transforms, stretch, proxies, lights, culling and the back-to-front order.
#include "engine/render/detail/DrawList.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {

namespace {

// Flattens the scene tree into lists of draw items and lights for one frame. build resets the
// lists, then visit walks down the tree, multiplying matrices and opacities, and hands each shown
// object to addLook, which resolves images, meshes and proxies into one item per mesh part. Every
// item takes the next number from a shared counter, and the translucent list is sorted once the
// walk is over. Items point at the scene's meshes, materials and bitmaps without owning them, so
// the scene must outlive their use.
glm::mat4 stretchMatrix(const scene::Stretch& s)
{
    // Scales first, then moves: with scale 3 and offset 1, a coordinate of 2 lands on 7.
    return glm::scale(glm::translate(glm::mat4(1.0f), s.offset), s.scale);
}

// The largest factor by which the matrix lengthens a vector, bounded by its longest column.
float largestScale(const glm::mat4& m)
{
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

glm::vec3 transformPoint(const glm::mat4& m, glm::vec3 p)
{
    return glm::vec3(m * glm::vec4(p, 1.0f));
}

glm::vec3 centreOf(const scene::BoundingBox& box)
{
    return (box.min + box.max) * 0.5f;
}

} // namespace

void DrawList::build(scene::Node& view, const CameraMatrices& camera)
{
    opaque_.clear();
    translucent_.clear();
    lights_.clear();
    // Eye, frustum and counter must be set before the walk, which measures, culls and numbers
    // against them.
    eye_ = camera.eye;
    frustum_ = Frustum(camera.viewProjection);
    order_ = 0;
    for (std::size_t i = 0; i < view.childrenCount(); ++i)
        visit(*view.child(i), glm::mat4(1.0f), 1.0f, 0);
    // std::sort does not keep equal elements in place, so the traversal number settles ties;
    // without it the parts of one object, which share a distance, could swap from frame to frame.
    std::sort(translucent_.begin(), translucent_.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
    });
}

void DrawList::visit(scene::Node& node, const glm::mat4& parentMatrix, float parentOpacity, int proxyDepth)
{
    auto* object = dynamic_cast<scene::Object3D*>(&node);
    if (!object || !object->visible())
        return;
    // Children inherit this matrix without the stretch onto the object's size, which addMeshObject
    // applies to the object's own mesh alone.
    const glm::mat4 matrix = parentMatrix * object->localMatrix();
    const float opacity = parentOpacity * object->opacity();
    // Inside a proxy's source the objects only lend their look: their handlers and lights stay with the source.
    const bool own = proxyDepth == 0;
    if (own)
        if (const auto* light = dynamic_cast<const scene::Light*>(object))
            collectLight(*light, matrix);
    scene::Object3D* handlerOwner = own && object->onRender ? object : nullptr;
    const bool handled = addLook(*object, matrix, object->size(), opacity, handlerOwner, proxyDepth);
    // No mesh item could carry the handler, as with a plain group, an empty image or a proxy, so
    // an item without a mesh is queued for it, placed by the object's origin.
    if (handlerOwner && !handled) {
        DrawItem item;
        item.model = matrix;
        item.opacity = opacity;
        item.zWrite = object->zWrite;
        item.twoSide = object->twoSide;
        item.centre = glm::vec3(matrix[3]);
        item.distance = glm::length(item.centre - eye_);
        item.handlerOwner = handlerOwner;
        item.order = order_++;
        listFor(opacity, object->zWrite).push_back(item);
    }
    for (std::size_t i = 0; i < node.childrenCount(); ++i)
        visit(*node.child(i), matrix, opacity, proxyDepth);
}

bool DrawList::addLook(scene::Object3D& look, const glm::mat4& matrix, glm::vec3 size, float opacity,
                       scene::Object3D* handlerOwner, int proxyDepth)
{
    // Must come before the MeshObject test: an image is a mesh object too and would be drawn there
    // without its picture.
    if (const auto* image = dynamic_cast<const scene::Image3D*>(&look))
        return !image->bitmap.isEmpty() && addMeshObject(*image, matrix, size, opacity, handlerOwner, &image->bitmap);
    if (const auto* mesh = dynamic_cast<const scene::MeshObject*>(&look))
        return addMeshObject(*mesh, matrix, size, opacity, handlerOwner, nullptr);
    if (const auto* proxy = dynamic_cast<const scene::ProxyObject*>(&look)) {
        scene::Object3D* source = proxy->sourceObject;
        // Depths 0 to 3 are followed and a proxy met at depth 4 shows nothing, which ends a proxy
        // that leads back to itself.
        if (!source || proxyDepth >= kMaxProxyNesting)
            return false;
        // The source draws in the proxy's place with the proxy's size; its own place, turn and size play no part.
        const float sourceOpacity = opacity * source->opacity();
        // The source's visible flag is not asked, while its children go through visit and so obey
        // theirs.
        addLook(*source, matrix, size, sourceOpacity, nullptr, proxyDepth + 1);
        for (std::size_t i = 0; i < source->childrenCount(); ++i)
            visit(*source->child(i), matrix, sourceOpacity, proxyDepth + 1);
    }
    // Proxies end here too: their source's items carry no handler, so visit queues a separate one
    // for the proxy's own.
    return false;
}

bool DrawList::addMeshObject(const scene::MeshObject& look, const glm::mat4& matrix, glm::vec3 size, float opacity,
                             scene::Object3D* handlerOwner, const image::Bitmap* picture)
{
    const scene::Stretch stretch = look.stretchToSize ? scene::stretchOnto(look.boundingBox(), size) : scene::Stretch{};
    const glm::mat4 model = matrix * stretchMatrix(stretch);
    // Measured once for the whole object and given to each part, so that the sort keeps the parts
    // together.
    const float distance = glm::length(transformPoint(model, centreOf(look.boundingBox())) - eye_);
    const float matrixScale = largestScale(matrix);
    std::vector<DrawItem>& list = listFor(opacity, look.zWrite);
    DrawItem* last = nullptr;
    for (const scene::MeshObject::Part& part : look.parts()) {
        if (part.data.vertices().empty() || part.data.indices().empty())
            continue;
        const scene::BoundingBox& box = part.data.boundingBox();
        const glm::vec3 centre = transformPoint(model, centreOf(box));
        // Half the stretched box's diagonal, then scaled to the world: an extent of (2, 4, 4) has
        // a diagonal of 6, so with no stretch and a matrix scale of 2 the radius is 6.
        const float radius = 0.5f * glm::length(box.extent() * glm::abs(stretch.scale)) * matrixScale;
        if (!handlerOwner && !frustum_.intersectsSphere(centre, radius))
            continue;
        DrawItem item;
        item.mesh = &part.data;
        item.material = picture ? nullptr : part.material;
        item.picture = picture;
        item.model = model;
        item.opacity = opacity;
        item.twoSide = look.twoSide;
        item.zWrite = look.zWrite;
        item.centre = centre;
        item.radius = radius;
        item.distance = distance;
        item.order = order_++;
        list.push_back(item);
        // push_back may move the vector's storage, so the pointer is taken anew after each one and
        // used only once the loop is done.
        last = &list.back();
    }
    // The handler goes to the last part, so it runs when the whole object has been drawn.
    if (!last || !handlerOwner)
        return false;
    last->handlerOwner = handlerOwner;
    return true;
}

void DrawList::collectLight(const scene::Light& light, const glm::mat4& matrix)
{
    // Disabled lights take up no slot; the first eight enabled ones in scene order win.
    if (!light.enabled || lights_.size() >= kMaxLights)
        return;
    LightInfo info;
    info.type = light.lightType;
    info.color = glm::vec3(toVec4(light.color));
    info.position = glm::vec3(matrix[3]);
    // The w of 0 keeps the translation out of a direction. A matrix scaled to zero leaves no
    // length to normalize, hence the fallback to +Z.
    const glm::vec3 along = glm::vec3(matrix * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    info.direction = glm::length(along) > 0 ? glm::normalize(along) : glm::vec3(0.0f, 0.0f, 1.0f);
    info.spotCutOff = light.spotCutOff;
    info.spotExponent = light.spotExponent;
    lights_.push_back(info);
}

std::vector<DrawItem>& DrawList::listFor(float opacity, bool zWrite)
{
    return opacity < 1.0f || !zWrite ? translucent_ : opaque_;
}

} // namespace engine::render
