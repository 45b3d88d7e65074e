// Checking every triangle of a mesh against the plane of its first one.
#include "engine/scene/FlatSurface.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <glm/geometric.hpp>

namespace engine::scene {

namespace {

// The way a triangle faces under the shapes' winding rule (the one calcTangentBinormals follows).
glm::vec3 facing(glm::vec3 a, glm::vec3 b, glm::vec3 c)
{
    return glm::cross(c - a, b - a);
}

// How far from parallel a triangle's facing and the plane's normal may be: the cosine of their angle within a
// millionth of 1, about a milliradian.
constexpr float kParallel = 1.0f - 1e-6f;
// How far from the plane a corner may lie, as a share of the mesh's largest extent.
constexpr float kOffPlane = 1e-6f;

} // namespace

std::optional<FlatSurface> flatSurface(const MeshData& mesh)
{
    const std::vector<Vertex>& vertices = mesh.vertices();
    const std::vector<std::uint32_t>& indices = mesh.indices();
    // Only whole triangles are drawn; a mesh that changes on every frame (the sea) is mostly told apart at its
    // first triangles, so each one's corners are checked as it comes.
    const auto cornersExist = [&](std::size_t t) {
        return indices[t] < vertices.size() && indices[t + 1] < vertices.size() && indices[t + 2] < vertices.size();
    };
    if (indices.size() < 3 || !cornersExist(0))
        return std::nullopt;
    const Vertex& first = vertices[indices[0]];
    if (glm::length(first.normal) == 0.0f)
        return std::nullopt;
    const glm::vec3 unitNormal = glm::normalize(first.normal);
    const glm::vec3 extent = mesh.boundingBox().extent();
    const float tolerance = kOffPlane * std::max({extent.x, extent.y, extent.z});

    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (!cornersExist(t))
            return std::nullopt;
        const Vertex& a = vertices[indices[t]];
        const Vertex& b = vertices[indices[t + 1]];
        const Vertex& c = vertices[indices[t + 2]];
        if (a.normal != b.normal || a.normal != c.normal)
            return std::nullopt;
        if (a.normal != first.normal && a.normal != -first.normal)
            return std::nullopt;
        const glm::vec3 f = facing(a.position, b.position, c.position);
        const float area = glm::length(f);
        if (area == 0.0f || glm::dot(f, a.normal) <= 0.0f || std::abs(glm::dot(f / area, unitNormal)) < kParallel)
            return std::nullopt;
        for (const Vertex* corner : {&a, &b, &c})
            if (std::abs(glm::dot(corner->position - first.position, unitNormal)) > tolerance)
                return std::nullopt;
    }
    return FlatSurface{first.position, first.normal};
}

} // namespace engine::scene
