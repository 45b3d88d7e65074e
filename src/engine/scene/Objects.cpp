// Construction of the object kinds and the mesh stretch.
#include "engine/scene/Objects.h"

#include "engine/scene/ShapeMeshes.h"

#include <algorithm>

namespace engine::scene {

// Builds each kind of object by filling its mesh parts with generated shapes, and works out the
// stretch that fits them to the object's size. A plane makes its mesh again whenever its
// subdivisions or shown area change. The stretch is computed on request from the parts' common
// box, or from a fixed frame when one is set.
MeshObject::Part& MeshObject::partAt(std::size_t i)
{
    if (parts_.size() <= i)
        parts_.resize(i + 1);
    return parts_[i];
}

BoundingBox MeshObject::boundingBox() const
{
    if (frame_)
        return *frame_;
    BoundingBox box;
    bool first = true;
    for (const Part& part : parts_) {
        // An empty part has a zero box at the origin, which would wrongly widen the union.
        if (part.data.vertices().empty())
            continue;
        const BoundingBox& b = part.data.boundingBox();
        box.min = first ? b.min : glm::min(box.min, b.min);
        box.max = first ? b.max : glm::max(box.max, b.max);
        first = false;
    }
    return box;
}

Stretch MeshObject::stretch() const
{
    // One stretch serves the whole object, so its parts keep their places relative to each other.
    return stretchToSize ? stretchOnto(boundingBox(), size()) : Stretch{};
}

Plane::Plane(std::string name) : MeshObject(std::move(name))
{
    setDepth(0.001f);
    rebuild();
}

void Plane::setSubdivisionsWidth(int w)
{
    subdivisionsWidth_ = std::max(1, w);
    // Without this the outline would still win in the rebuild and the new subdivisions would not
    // show.
    outline_.clear();
    rebuild();
}

void Plane::setSubdivisionsHeight(int h)
{
    subdivisionsHeight_ = std::max(1, h);
    outline_.clear();
    rebuild();
}

void Plane::showOnly(glm::vec2 from, glm::vec2 to)
{
    shownFrom_ = from;
    shownTo_ = to;
    outline_.clear();
    // The frame is the whole plane's box, so a cut-out piece keeps its place and share of the size
    // instead of being stretched over all of it.
    frame_ = BoundingBox{{-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}};
    rebuild();
}

void Plane::showOnlyInside(std::vector<glm::vec2> outline)
{
    outline_ = std::move(outline);
    frame_ = BoundingBox{{-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}};
    rebuild();
}

void Plane::rebuild()
{
    // An empty outline falls back to the grid, with the shown range last set.
    data().assign(outline_.empty() ? makePlaneMesh(subdivisionsWidth_, subdivisionsHeight_, shownFrom_, shownTo_)
                                   : makeOutlinedPlaneMesh(outline_));
}

Sphere::Sphere(std::string name, int subdivisionsAxes, int subdivisionsHeight) : MeshObject(std::move(name))
{
    setSubdivisions(subdivisionsAxes, subdivisionsHeight);
}

void Sphere::setSubdivisions(int axes, int height)
{
    data().assign(makeSphereMesh(axes, height));
}

Cylinder::Cylinder(std::string name) : MeshObject(std::move(name))
{
    data().assign(makeCylinderMesh(12));
}

Cone::Cone(std::string name) : MeshObject(std::move(name))
{
    data().assign(makeConeMesh(12));
}

RoundedBox::RoundedBox(std::string name) : MeshObject(std::move(name))
{
    partAt(0).data.assign(makeBoxFrontBackMesh());
    partAt(1).data.assign(makeBoxShaftMesh());
}

Image3D::Image3D(std::string name) : MeshObject(std::move(name))
{
    setDepth(0.001f);
    data().assign(makePlaneMesh(1, 1));
}

} // namespace engine::scene
