// The kinds of 3D object a scene is made of: dummies, meshes and shapes, models, proxies, image planes,
// cameras and lights.
#pragma once

#include "engine/core/Color.h"
#include "engine/image/Bitmap.h"
#include "engine/scene/DepthRange.h"
#include "engine/scene/Material.h"
#include "engine/scene/MeshData.h"
#include "engine/scene/Object3D.h"

#include <glm/vec2.hpp>
#include <optional>
#include <vector>

namespace engine::scene {

// A pivot with no look of its own.
class Dummy : public Object3D {
public:
    using Object3D::Object3D;
};

// An object drawn from one or more meshes, each with its material, stretched from their common bounding
// box onto Width x Height x Depth (unless `stretchToSize` is off: then drawn as the data stand).
class MeshObject : public Object3D {
public:
    struct Part {
        MeshData data;
        const MaterialSource* material = nullptr;
    };

    using Object3D::Object3D;

    std::vector<Part>& parts() { return parts_; }
    const std::vector<Part>& parts() const { return parts_; }
    // The first part: the whole mesh of a single-mesh object.
    MeshData& data() { return partAt(0).data; }
    const MeshData& data() const { return parts_.at(0).data; }
    const MaterialSource* materialSource() const { return parts_.empty() ? nullptr : parts_[0].material; }
    void setMaterialSource(const MaterialSource* m) { partAt(0).material = m; }

    // The box stretched onto the size, whose centre orders translucent objects: the parts' common bounding box,
    // or the frame that a plane showing part of itself keeps.
    BoundingBox boundingBox() const;
    // Maps mesh coordinates onto the object's local frame.
    Stretch stretch() const;
    bool stretchToSize = true;

protected:
    Part& partAt(std::size_t i);
    // The whole plane's box, kept by a plane that shows only part of itself.
    std::optional<BoundingBox> frame_;

private:
    std::vector<Part> parts_;
};

// A free mesh whose data the program writes.
class Mesh : public MeshObject {
public:
    using MeshObject::MeshObject;
};

// A square plane in its local X-Y, subdivided into a grid stored in two layers (front and back).
class Plane : public MeshObject {
public:
    explicit Plane(std::string name = {});
    int subdivisionsWidth() const { return subdivisionsWidth_; }
    int subdivisionsHeight() const { return subdivisionsHeight_; }
    // Rebuilds the whole mesh, all heights 0; values below 1 count as 1.
    void setSubdivisionsWidth(int w);
    void setSubdivisionsHeight(int h);
    // Leaves out what lies outside texture coordinates `from` to `to` (each 0 to 1, v = 0 the picture's top): the
    // rest keeps its place, size and texture coordinates, and the plane its stretch and order among translucent
    // objects. A translucent picture's transparent margins are fill for nothing.
    void showOnly(glm::vec2 from, glm::vec2 to);
    // Leaves out, the same way, what lies outside a convex polygon of texture coordinates whose corners turn the
    // way (0, 0), (1, 0), (0, 1) do: drawn as one fan of triangles, whatever the subdivisions, until showOnly or
    // a subdivision is set again.
    void showOnlyInside(std::vector<glm::vec2> outline);

private:
    void rebuild();
    int subdivisionsWidth_ = 1;
    int subdivisionsHeight_ = 1;
    glm::vec2 shownFrom_{0.0f}, shownTo_{1.0f};
    std::vector<glm::vec2> outline_;
};

class Sphere : public MeshObject {
public:
    explicit Sphere(std::string name = {}, int subdivisionsAxes = 16, int subdivisionsHeight = 12);
    void setSubdivisions(int axes, int height);
};

class Cylinder : public MeshObject {
public:
    explicit Cylinder(std::string name = {});
};

// A cone whose apex points along local -Y.
class Cone : public MeshObject {
public:
    explicit Cone(std::string name = {});
};

// A box with square corners: part 0 is the front and back faces, part 1 the sides (the shaft).
class RoundedBox : public MeshObject {
public:
    explicit RoundedBox(std::string name = {});
    void setFrontBackMaterial(const MaterialSource* m) { parts()[0].material = m; }
    void setShaftMaterial(const MaterialSource* m) { parts()[1].material = m; }
};

// A model made of child meshes drawn in the model's frame as they stand.
class Model3D : public Object3D {
public:
    using Object3D::Object3D;
};

// Draws its source object (and the source's meshes) with the proxy's own transform and size.
class ProxyObject : public Object3D {
public:
    using Object3D::Object3D;
    Object3D* sourceObject = nullptr;
};

// A plane that shows a bitmap, unlit, stretched onto Width x Height.
class Image3D : public MeshObject {
public:
    explicit Image3D(std::string name = {});
    image::Bitmap bitmap;
};

// Looks along its own +Z with its own -Y up.
class Camera : public Object3D {
public:
    using Object3D::Object3D;
    float angleOfView = 45;
    DepthRange depth;
};

enum class LightType { Directional, Point, Spot };

// Shines along its own +Z.
class Light : public Object3D {
public:
    using Object3D::Object3D;
    bool enabled = true;
    LightType lightType = LightType::Directional;
    AlphaColor color = 0xFFFFFFFF;
    float spotCutOff = 180;
    float spotExponent = 0;
};

} // namespace engine::scene
