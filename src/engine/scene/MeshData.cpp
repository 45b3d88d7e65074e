// Mesh buffers and the normal rebuild.
#include "engine/scene/MeshData.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace engine::scene {

// Holds the checked vertex access, the replacement of buffers, the lazily computed bounding box
// and the rebuild of normals and tangents. Replacing or clearing the buffers drops the cached box
// and takes a new stamp, while the rebuild takes only a stamp, since it moves no position. The
// stretch at the end turns such a box into a scale and an offset per axis.
Vertex& MeshData::vertexAt(std::size_t k)
{
    if (k >= vertices_.size())
        throw EArgumentOutOfRangeException("Argument out of range");
    return vertices_[k];
}

const Vertex& MeshData::vertexAt(std::size_t k) const
{
    if (k >= vertices_.size())
        throw EArgumentOutOfRangeException("Argument out of range");
    return vertices_[k];
}

void MeshData::assign(const MeshData& other)
{
    // Assigning a mesh to itself keeps its stamp and cached box.
    if (&other == this)
        return;
    vertices_ = other.vertices_;
    indices_ = other.indices_;
    terrain_ = other.terrain_;
    boxValid_ = false;
    markChanged();
}

void MeshData::assign(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices)
{
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    boxValid_ = false;
    markChanged();
}

void MeshData::clear()
{
    vertices_.clear();
    indices_.clear();
    boxValid_ = false;
    markChanged();
}

const BoundingBox& MeshData::boundingBox() const
{
    if (!boxValid_) {
        box_ = {};
        if (!vertices_.empty()) {
            // Starts from a real vertex, as the default box would pull the origin in; a mesh
            // without vertices keeps that zero box.
            box_.min = box_.max = vertices_.front().position;
            for (const Vertex& v : vertices_) {
                box_.min = glm::min(box_.min, v.position);
                box_.max = glm::max(box_.max, v.position);
            }
        }
        boxValid_ = true;
    }
    return box_;
}

void MeshData::calcTangentBinormals()
{
    const std::size_t triangles = indices_.size() / 3;
    for (std::size_t t = 0; t < triangles; ++t) {
        Vertex& a = vertexAt(indices_[3 * t]);
        Vertex& b = vertexAt(indices_[3 * t + 1]);
        Vertex& c = vertexAt(indices_[3 * t + 2]);
        glm::vec3 n = glm::cross(b.position - a.position, b.position - c.position);
        const float length = glm::length(n);
        // A triangle of no area keeps a zero normal instead of dividing by zero.
        if (length > 0)
            n /= length;
        a.normal = c.normal = b.normal = n;
    }
    for (std::size_t t = 0; t < triangles; ++t) {
        // The first loop has already range-checked these same indices.
        Vertex& a = vertices_[indices_[3 * t]];
        Vertex& b = vertices_[indices_[3 * t + 1]];
        Vertex& c = vertices_[indices_[3 * t + 2]];
        const glm::vec3 e1 = b.position - a.position, e2 = c.position - a.position;
        const glm::vec2 d1 = b.texCoord - a.texCoord, d2 = c.texCoord - a.texCoord;
        const float det = d1.x * d2.y - d2.x * d1.y;
        glm::vec3 tangent(1.0f, 0.0f, 0.0f), binormal(0.0f, 1.0f, 0.0f);
        // Solves e1 = d1.x * T + d1.y * B and e2 = d2.x * T + d2.y * B; a zero determinant has no
        // single solution, so the fixed axes stay.
        if (det != 0) {
            const float r = 1.0f / det;
            tangent = (e1 * d2.y - e2 * d1.y) * r;
            binormal = (e2 * d1.x - e1 * d2.x) * r;
        }
        a.tangent = b.tangent = c.tangent = tangent;
        a.binormal = b.binormal = c.binormal = binormal;
    }
    markChanged();
}

Stretch stretchOnto(const BoundingBox& box, glm::vec3 size)
{
    Stretch s;
    const glm::vec3 extent = box.extent();
    for (int axis = 0; axis < 3; ++axis) {
        s.scale[axis] = extent[axis] > 0.0001f ? size[axis] / extent[axis] : 1.0f;
        // For min 2, max 6 and size 10 the scale is 2.5 and the offset -10, so 2 goes to -5 and 6
        // to 5.
        s.offset[axis] = -box.min[axis] * s.scale[axis] - size[axis] / 2;
    }
    return s;
}

} // namespace engine::scene
