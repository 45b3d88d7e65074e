// Which meshes count as flat: a plane's layers, alone or together, wherever they lie; anything off the plane, a
// normal that is not the plane's or a triangle wound against its normal means they do not.
#include "engine/scene/FlatSurface.h"
#include "engine/scene/ShapeMeshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

using namespace engine::scene;

namespace {

MeshData changed(const MeshData& mesh,
                 const std::function<void(std::vector<Vertex>&, std::vector<std::uint32_t>&)>& change)
{
    std::vector<Vertex> vertices = mesh.vertices();
    std::vector<std::uint32_t> indices = mesh.indices();
    change(vertices, indices);
    MeshData result;
    result.assign(std::move(vertices), std::move(indices));
    return result;
}

// The plane's mesh turned and moved as a whole: a flat mesh that lies in no plane of the axes.
MeshData tiltedPlane()
{
    const glm::mat4 place = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(3, -2, 7)), 0.6f,
                                        glm::normalize(glm::vec3(1, 2, 0.5f)));
    const glm::mat3 turn(place);
    return changed(makePlaneMesh(5, 3), [&](auto& vertices, auto&) {
        for (Vertex& v : vertices) {
            v.position = glm::vec3(place * glm::vec4(v.position, 1.0f));
            v.normal = turn * v.normal;
        }
    });
}

// The first layer of a plane: its front alone.
MeshData frontLayer(const MeshData& plane)
{
    return changed(plane, [](auto& vertices, auto& indices) {
        indices.resize(indices.size() / 2);
        vertices.resize(vertices.size() / 2);
    });
}

} // namespace

TEST(FlatSurfaceTest, PlanesAndTheirLayersAreFlatAndTheirPlaneHoldsEveryCorner)
{
    const std::pair<const char*, MeshData> meshes[] = {
        {"plane", makePlaneMesh(4, 4)},
        {"front layer", frontLayer(makePlaneMesh(3, 2))},
        {"a part of a plane", makePlaneMesh(6, 6, {0.2f, 0.1f}, {0.7f, 0.9f})},
        {"an outlined part of a plane",
         makeOutlinedPlaneMesh({{0.3f, 0.1f}, {0.8f, 0.2f}, {0.9f, 0.7f}, {0.2f, 0.6f}})},
        {"tilted plane", tiltedPlane()},
    };
    for (const auto& [what, mesh] : meshes) {
        const std::optional<FlatSurface> flat = flatSurface(mesh);
        ASSERT_TRUE(flat) << what;
        const glm::vec3 unit = glm::normalize(flat->normal);
        for (const Vertex& v : mesh.vertices()) {
            EXPECT_NEAR(glm::dot(v.position - flat->point, unit), 0.0f, 1e-5f) << what;
            EXPECT_NEAR(std::abs(glm::dot(v.normal, unit)), 1.0f, 1e-5f) << what;
        }
    }
}

TEST(FlatSurfaceTest, MeshesOffOnePlaneOrLitAgainstTheirWindingAreNot)
{
    using Change = std::function<void(std::vector<Vertex>&, std::vector<std::uint32_t>&)>;
    const std::pair<const char*, Change> changes[] = {
        // A millionth of the size is the tolerance; a hundred thousandth is off the plane.
        {"a corner a hundred thousandth of the size off the plane", [](auto& v, auto&) { v[4].position.z = 1e-5f; }},
        {"a corner's normal tilted", [](auto& v, auto&) { v[4].normal = glm::normalize(glm::vec3(0.01f, 0, 1)); }},
        {"a normal of another length", [](auto& v, auto&) { v[4].normal *= 2.0f; }},
        {"a triangle wound against its normal", [](auto&, auto& i) { std::swap(i[1], i[2]); }},
        {"a triangle of no area", [](auto&, auto& i) { i[1] = i[0]; }},
        {"a corner past the last vertex", [](auto& v, auto& i) { i[1] = std::uint32_t(v.size()); }},
        {"no triangles", [](auto&, auto& i) { i.clear(); }},
        {"no normal",
         [](auto& v, auto&) {
             for (Vertex& vertex : v)
                 vertex.normal = glm::vec3(0.0f);
         }},
    };
    for (const auto& [what, change] : changes)
        EXPECT_FALSE(flatSurface(changed(makePlaneMesh(3, 3), change))) << what;
    EXPECT_FALSE(flatSurface(makeSphereMesh(8, 8)));
    EXPECT_FALSE(flatSurface(makeBoxFrontBackMesh()));
}
