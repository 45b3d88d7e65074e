// A 3D object: position, orientation, scale and size relative to its parent, with the world's Y growing downward.
#pragma once

#include "engine/core/Point3D.h"
#include "engine/scene/Node.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine::render {
class Context3D;
}

namespace engine::scene {

class Object3D : public Node {
public:
    using RenderHandler = std::function<void(Object3D& sender, render::Context3D& context)>;

    using Node::Node;

    glm::vec3 position() const { return position_; }
    void setPosition(glm::vec3 p);
    void setPosition(Point3D p) { setPosition(p.vec()); }
    void setPositionX(float x) { setPosition(glm::vec3{x, position_.y, position_.z}); }
    void setPositionY(float y) { setPosition(glm::vec3{position_.x, y, position_.z}); }
    void setPositionZ(float z) { setPosition(glm::vec3{position_.x, position_.y, z}); }

    // The angles as last written, each in [0, 360). Writing one turns the object by the change about its own
    // axis after the turns already made (q := q * turn), so the quaternion, not the angles, is the truth.
    glm::vec3 rotationAngle() const { return angles_; }
    void setRotationAngleX(float degrees) { turn(0, degrees); }
    void setRotationAngleY(float degrees) { turn(1, degrees); }
    void setRotationAngleZ(float degrees) { turn(2, degrees); }
    glm::quat orientation() const { return orientation_; }

    glm::vec3 scale() const { return scale_; }
    void setScale(glm::vec3 s);

    // Size along the local axes; it stretches the object's own shape, never its children.
    float width() const { return size_.x; }
    float height() const { return size_.y; }
    float depth() const { return size_.z; }
    glm::vec3 size() const { return size_; }
    void setWidth(float w) { size_.x = w; }
    void setHeight(float h) { size_.y = h; }
    void setDepth(float d) { size_.z = d; }
    void setSize(float w, float h, float d) { size_ = {w, h, d}; }

    float opacity() const { return opacity_; }
    void setOpacity(float o) { opacity_ = o; }
    // Opacity passed down from every 3D ancestor.
    float absoluteOpacity() const;
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // Visible itself and all its 3D ancestors.
    bool shownInTree() const;

    bool hitTest = false;
    bool locked = false;
    bool twoSide = false;
    bool zWrite = true;

    // Scale, then turn, then move into the parent's frame.
    const glm::mat4& localMatrix() const;
    glm::mat4 absoluteMatrix() const;
    // World position: the translation of the absolute transform, with W = 1.
    glm::vec4 absolutePosition() const;
    // World point to this object's local coordinates through the inverse of its absolute transform.
    glm::vec3 absoluteToLocal3D(glm::vec3 world) const;

    // The nearest ancestor that is a 3D object, or null at the top of a scene.
    Object3D* parentObject3D() const;

    // Called right after the renderer has drawn this object's own shape, before its children.
    RenderHandler onRender;

private:
    void turn(int axis, float degrees);

    glm::vec3 position_{0.0f};
    glm::vec3 angles_{0.0f};
    glm::quat orientation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale_{1.0f};
    glm::vec3 size_{1.0f};
    float opacity_ = 1.0f;
    bool visible_ = true;

    mutable glm::mat4 local_{1.0f};
    mutable bool localDirty_ = false;
};

} // namespace engine::scene
