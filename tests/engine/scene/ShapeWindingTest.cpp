// Every shape winds its triangles the same way as the plane, so one back-face rule draws them all.
#include "engine/scene/ShapeMeshes.h"

#include <gtest/gtest.h>

#include <utility>

#include <functional>
#include <glm/geometric.hpp>
#include <ostream>
#include <string>

using namespace engine::scene;

namespace {

// The direction a triangle faces under the shared rule, the one MeshData::calcTangentBinormals computes.
glm::vec3 facing(const MeshData& mesh, std::size_t triangle)
{
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    const glm::vec3 a = v[i[3 * triangle]].position, b = v[i[3 * triangle + 1]].position,
                    c = v[i[3 * triangle + 2]].position;
    // The edges are crossed in the reverse of the usual order, which sets the sign. For a =
    // (0,0,0), b = (1,0,0), c = (0,1,0) the result is (0,0,-1). It is not normalised: its length
    // is twice the triangle's area.
    return glm::cross(c - a, b - a);
}

// Serves as the outward direction in the closed shapes' test, which holds only for shapes that
// surround the origin.
glm::vec3 centroid(const MeshData& mesh, std::size_t triangle)
{
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    return (v[i[3 * triangle]].position + v[i[3 * triangle + 1]].position + v[i[3 * triangle + 2]].position) / 3.0f;
}

// Left as a sum, since callers use only the sign of its dot product with the facing.
glm::vec3 cornerNormals(const MeshData& mesh, std::size_t triangle)
{
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    return v[i[3 * triangle]].normal + v[i[3 * triangle + 1]].normal + v[i[3 * triangle + 2]].normal;
}

// Holds a function rather than a mesh, so the mesh is built when its test runs, not when the tests
// are registered. The name becomes part of the test's name, so it must be unique and free of
// spaces.
struct ClosedShape {
    std::string name;
    std::function<MeshData()> make;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ClosedShape.
void PrintTo(const ClosedShape& shape, std::ostream* out)
{
    *out << shape.name;
}

class ClosedShapes : public testing::TestWithParam<ClosedShape> {};

} // namespace

TEST_P(ClosedShapes, EveryTriangleFacesOutwardAndAgreesWithItsNormals)
{
    const MeshData mesh = GetParam().make();
    const std::size_t triangles = mesh.indices().size() / 3;
    ASSERT_GT(triangles, 0u);
    std::size_t checked = 0;
    for (std::size_t t = 0; t < triangles; ++t) {
        const glm::vec3 f = facing(mesh, t);
        // A triangle without area has no facing: both dot products below would be about 0 and fail
        // the strict comparisons.
        if (glm::length(f) < 1e-7f)
            continue; // a cone's apex ring holds zero-area triangles
        ++checked;
        EXPECT_GT(glm::dot(f, centroid(mesh, t)), 0.0f) << "triangle " << t << " faces inward";
        EXPECT_GT(glm::dot(f, cornerNormals(mesh, t)), 0.0f) << "triangle " << t << " disagrees with its normals";
    }
    // Keeps the skip above from emptying the test: of 12 triangles, at least 7 must have been
    // checked.
    EXPECT_GT(checked, triangles / 2);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ClosedShapes,
                         testing::Values(ClosedShape{"Sphere", [] { return makeSphereMesh(16, 12); }},
                                         ClosedShape{"SkySphere", [] { return makeSphereMesh(32, 32); }},
                                         ClosedShape{"Cylinder", [] { return makeCylinderMesh(12); }},
                                         ClosedShape{"Cone", [] { return makeConeMesh(12); }},
                                         ClosedShape{"BoxFrontBack", [] { return makeBoxFrontBackMesh(); }},
                                         ClosedShape{"BoxShaft", [] { return makeBoxShaftMesh(); }}),
                         [](const testing::TestParamInfo<ClosedShape>& test) { return test.param.name; });

TEST(PlaneWinding, FrontLayerFacesMinusZAndBackLayerPlusZ)
{
    const std::pair<const char*, MeshData> planes[] = {
        {"3 x 2 plane", makePlaneMesh(3, 2)},
        {"outlined part",
         makeOutlinedPlaneMesh({{0.4f, 0.1f}, {0.8f, 0.3f}, {0.9f, 0.7f}, {0.5f, 0.9f}, {0.1f, 0.5f}})},
    };
    for (const auto& [what, mesh] : planes) {
        // Three indices a triangle and two layers make six: the 3 x 2 plane has 72 indices, so 12
        // triangles a layer. Triangles 0 to 11 are the front and 12 to 23 the back.
        const std::size_t layerTriangles = mesh.indices().size() / 6;
        ASSERT_GT(layerTriangles, 2u) << what;
        for (std::size_t t = 0; t < 2 * layerTriangles; ++t) {
            const glm::vec3 f = glm::normalize(facing(mesh, t));
            const float expectedZ = t < layerTriangles ? -1.0f : 1.0f;
            EXPECT_NEAR(f.z, expectedZ, 1e-6f) << what << ", triangle " << t;
            EXPECT_GT(glm::dot(f, cornerNormals(mesh, t)), 0.0f) << what << ", triangle " << t;
        }
    }
}

TEST(PlaneWinding, RecomputedNormalsOfARaisedPlaneKeepEachLayerOnItsSide)
{
    // Heights like the ground's: steep against the cell size, yet each layer keeps facing its own side.
    MeshData mesh = makePlaneMesh(4, 4);
    const std::size_t layer = mesh.vertices().size() / 2;
    for (std::size_t k = 0; k < layer; ++k) {
        // With five points a row, the heights along each row run 0, 6, 12, 3, 9.
        const float height = float((k * 7) % 5) * 3.0f;
        mesh.vertices()[k].position.z = height;
        // Both layers get the same height at a grid point, so they still coincide and differ only
        // in winding.
        mesh.vertices()[layer + k].position.z = height;
    }
    // Until this runs the normals are still those of the flat plane, and the checks below would
    // prove nothing about the slopes.
    mesh.calcTangentBinormals();
    for (std::size_t k = 0; k < layer; ++k) {
        EXPECT_LT(mesh.vertices()[k].normal.z, 0.0f) << "front vertex " << k;
        EXPECT_GT(mesh.vertices()[layer + k].normal.z, 0.0f) << "back vertex " << k;
    }
}
