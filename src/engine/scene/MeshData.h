// Vertex and index buffers of a mesh, with its cached bounding box and the normal rebuild.
#pragma once

#include "engine/core/ChangeStamp.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine::scene {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec2 texCoord{0.0f};
    glm::vec3 tangent{0.0f};
    glm::vec3 binormal{0.0f};
};

struct BoundingBox {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 extent() const { return max - min; }
};

class MeshData {
public:
    std::vector<Vertex>& vertices() { return vertices_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    std::vector<std::uint32_t>& indices() { return indices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }

    // Range-checked access; raises EArgumentOutOfRangeException outside 0..count-1.
    Vertex& vertexAt(std::size_t k);
    const Vertex& vertexAt(std::size_t k) const;

    // Replaces everything (a copy of `other`); the bounding box is computed again at the next request.
    void assign(const MeshData& other);
    void assign(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
    void clear();

    // Computed at the first request after the data was made, assigned or cleared; editing vertices in place
    // does not renew it, which keeps a waving surface drawn at the scale of its first, flat frame.
    const BoundingBox& boundingBox() const;

    // Face normals in index order, each written to the triangle's three corners (the last triangle that uses
    // a vertex wins), then tangents and binormals from positions and texture coordinates.
    void calcTangentBinormals();

    // Renewed whenever the content changes, so GPU copies know when to upload again. Stamps are unique across
    // all meshes (a copy shares its original's, being equal to it), so a mesh at a reused address never passes
    // for its predecessor.
    std::uint64_t version() const { return version_; }
    void markChanged() { version_ = nextChangeStamp(); }

    // Whether the renderer draws this mesh as a terrain (through its level of detail, for a plane the size of a
    // ground) rather than whole; the program marks its grounds. A copy, assigned or made, takes
    // the mark along; new buffers or clearing keep the mesh's own.
    bool terrain() const { return terrain_; }
    void setTerrain(bool on) { terrain_ = on; }

private:
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    mutable BoundingBox box_;
    mutable bool boxValid_ = false;
    std::uint64_t version_ = nextChangeStamp();
    bool terrain_ = false;
};

// Stretch from the bounding box onto a size centred on the origin: per axis the box minimum is subtracted,
// the result scaled by size / extent (by 1 where the extent is 0.0001 or less) and half the size subtracted.
struct Stretch {
    glm::vec3 scale{1.0f};
    glm::vec3 offset{0.0f};
    glm::vec3 apply(glm::vec3 p) const { return p * scale + offset; }
};
Stretch stretchOnto(const BoundingBox& box, glm::vec3 size);

} // namespace engine::scene
