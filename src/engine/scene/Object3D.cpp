// Transforms of 3D objects.
#include "engine/scene/Object3D.h"

#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::scene {

namespace {

// Keeps an object's local matrix up to date and combines it with its ancestors'. Setters only mark
// the matrix dirty, and the next request rebuilds it. Absolute transform, opacity and visibility
// are worked out on each call by climbing the 3D ancestors, so a change in a parent needs no
// notice to its children.
float reduceDegrees(float degrees)
{
    float r = std::fmod(degrees, 360.0f);
    if (r < 0)
        r += 360.0f;
    // A tiny negative angle plus 360 can round to 360 itself, which must become 0.
    return r >= 360.0f ? 0.0f : r;
}

} // namespace

void Object3D::setPosition(glm::vec3 p)
{
    position_ = p;
    localDirty_ = true;
}

void Object3D::setScale(glm::vec3 s)
{
    scale_ = s;
    localDirty_ = true;
}

void Object3D::turn(int axis, float degrees)
{
    // Going from 350 to 370 turns by 20 and stores 10; writing 10 instead turns by -340, which
    // ends in the same orientation.
    const float change = degrees - angles_[axis];
    glm::vec3 axisVector(0.0f);
    axisVector[axis] = 1.0f;
    orientation_ = glm::normalize(orientation_ * glm::angleAxis(glm::radians(change), axisVector));
    angles_[axis] = reduceDegrees(degrees);
    localDirty_ = true;
}

const glm::mat4& Object3D::localMatrix() const
{
    if (localDirty_) {
        local_ = glm::translate(glm::mat4(1.0f), position_) * glm::mat4_cast(orientation_) *
                 glm::scale(glm::mat4(1.0f), scale_);
        localDirty_ = false;
    }
    return local_;
}

Object3D* Object3D::parentObject3D() const
{
    // Plain nodes in between are skipped, so they do not break the chain of transforms.
    for (Node* p = parent(); p; p = p->parent())
        if (auto* o = dynamic_cast<Object3D*>(p))
            return o;
    return nullptr;
}

glm::mat4 Object3D::absoluteMatrix() const
{
    const Object3D* up = parentObject3D();
    return up ? up->absoluteMatrix() * localMatrix() : localMatrix();
}

glm::vec4 Object3D::absolutePosition() const
{
    return glm::vec4(glm::vec3(absoluteMatrix()[3]), 1.0f);
}

glm::vec3 Object3D::absoluteToLocal3D(glm::vec3 world) const
{
    return glm::vec3(glm::inverse(absoluteMatrix()) * glm::vec4(world, 1.0f));
}

float Object3D::absoluteOpacity() const
{
    const Object3D* up = parentObject3D();
    return up ? up->absoluteOpacity() * opacity_ : opacity_;
}

bool Object3D::shownInTree() const
{
    for (const Object3D* o = this; o; o = o->parentObject3D())
        if (!o->visible_)
            return false;
    return true;
}

} // namespace engine::scene
