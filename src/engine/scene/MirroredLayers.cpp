// Comparing a mesh's two halves vertex by vertex and triangle by triangle.
#include "engine/scene/MirroredLayers.h"

#include <cstddef>
#include <cstdint>

namespace engine::scene {

namespace {

bool sameSurfaceTurnedRound(const Vertex& front, const Vertex& back)
{
    return front.position == back.position && front.texCoord == back.texCoord && front.normal == -back.normal;
}

// (a, b, c) wound the other way is (a, c, b), (c, b, a) or (b, a, c), each shifted by `layer`.
bool reversedTriangle(const std::uint32_t* front, const std::uint32_t* back, std::uint32_t layer)
{
    const std::uint32_t a = front[0] + layer, b = front[1] + layer, c = front[2] + layer;
    return (back[0] == a && back[1] == c && back[2] == b) || (back[0] == c && back[1] == b && back[2] == a) ||
           (back[0] == b && back[1] == a && back[2] == c);
}

} // namespace

bool hasMirroredLayers(const MeshData& mesh)
{
    const std::vector<Vertex>& vertices = mesh.vertices();
    const std::vector<std::uint32_t>& indices = mesh.indices();
    if (vertices.empty() || vertices.size() % 2 != 0 || indices.empty() || indices.size() % 6 != 0)
        return false;
    const std::size_t layer = vertices.size() / 2;
    for (std::size_t k = 0; k < layer; ++k)
        if (!sameSurfaceTurnedRound(vertices[k], vertices[layer + k]))
            return false;
    const std::size_t half = indices.size() / 2;
    for (std::size_t t = 0; t < half; t += 3) {
        const std::uint32_t* front = indices.data() + t;
        if (front[0] >= layer || front[1] >= layer || front[2] >= layer)
            return false;
        if (!reversedTriangle(front, indices.data() + half + t, std::uint32_t(layer)))
            return false;
    }
    return true;
}

} // namespace engine::scene
