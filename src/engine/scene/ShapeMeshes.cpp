// Shape tessellations.
#include "engine/scene/ShapeMeshes.h"

#include "engine/core/HugePages.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine::scene {

namespace {

// Point k of a plane at texture coordinates `texCoord`: vertex k of the front layer, facing -Z, and vertex
// layer + k of the back one, facing +Z.
void putPlanePoint(std::vector<Vertex>& vertices, std::size_t layer, std::size_t k, glm::vec2 texCoord)
{
    Vertex v;
    v.texCoord = texCoord;
    // Texture coordinates 0 to 1 become a unit square centred on the origin, with v growing along
    // +Y: (0.25, 1) lands at (-0.25, 0.5, 0).
    v.position = {texCoord - 0.5f, 0.0f};
    v.tangent = {1.0f, 0.0f, 0.0f};
    v.binormal = {0.0f, 1.0f, 0.0f};
    v.normal = {0.0f, 0.0f, -1.0f};
    vertices[k] = v;
    // Only the normal differs between the layers; tangent and binormal follow the texture, which
    // both share.
    v.normal = {0.0f, 0.0f, 1.0f};
    vertices[layer + k] = v;
}

} // namespace

MeshData makePlaneMesh(int subdivisionsWidth, int subdivisionsHeight, glm::vec2 from, glm::vec2 to)
{
    // Counts below 1 are raised to 1, so neither the divisions by w and h nor the sizes below ever
    // see zero.
    const int w = std::max(1, subdivisionsWidth), h = std::max(1, subdivisionsHeight);
    const std::size_t layer = std::size_t(w + 1) * std::size_t(h + 1);
    const std::size_t cells = std::size_t(w) * std::size_t(h);
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    vertices.reserve(2 * layer);
    // Each cell takes 12 indices: two triangles of three corners in each of two layers. A 2 x 1
    // grid has 6 points per layer, hence 12 vertices and 24 indices.
    indices.reserve(12 * cells);
    // The advice goes between reserve and resize: reserve gives the blocks their final address
    // without writing elements, and resize then fills those same blocks. Resizing first would
    // touch the memory before the advice is given.
    adviseHugePages(vertices.data(), vertices.capacity() * sizeof(Vertex));
    adviseHugePages(indices.data(), indices.capacity() * sizeof(std::uint32_t));
    vertices.resize(2 * layer);
    indices.resize(12 * cells);
    // Both loops include their upper bound, because a grid has one more point than cells in each
    // direction. The row-by-row numbering i * (w + 1) + j is what the index code below relies on.
    for (int i = 0; i <= h; ++i)
        for (int j = 0; j <= w; ++j)
            putPlanePoint(vertices, layer, std::size_t(i) * std::size_t(w + 1) + std::size_t(j),
                          from + (to - from) * glm::vec2(float(j) / float(w), float(i) / float(h)));
    const auto L = static_cast<std::uint32_t>(layer);
    for (int d = 0; d < h; ++d)
        for (int k = 0; k < w; ++k) {
            // c is the cell's corner with the smallest u and v, and e the point one row further
            // on. With w = 2 and h = 1, cell k = 1 has c = 1 and e = 4: front triangles (1, 2, 4)
            // and (4, 2, 5), and with L = 6 back triangles (7, 10, 8) and (10, 11, 8).
            const auto c = static_cast<std::uint32_t>(d * (w + 1) + k);
            const auto e = c + static_cast<std::uint32_t>(w) + 1;
            // The front layer's triangles fill the first 6 * cells indices and the back layer's
            // the rest, so a cell's back triangles sit exactly 6 * cells after its front ones.
            const std::size_t front = 6 * (std::size_t(d) * std::size_t(w) + std::size_t(k));
            const std::uint32_t frontCell[6] = {c, c + 1, e, e, c + 1, e + 1};
            const std::uint32_t backCell[6] = {L + c, L + e, L + c + 1, L + e, L + e + 1, L + c + 1};
            std::copy(frontCell, frontCell + 6, indices.begin() + std::ptrdiff_t(front));
            std::copy(backCell, backCell + 6, indices.begin() + std::ptrdiff_t(6 * cells + front));
        }
    MeshData mesh;
    mesh.assign(std::move(vertices), std::move(indices));
    return mesh;
}

// The fan stays inside the outline only if the outline is convex, and faces the right way only if
// its corners turn as the header says; neither is checked here. Fewer than three corners give
// vertices but no triangles.
MeshData makeOutlinedPlaneMesh(const std::vector<glm::vec2>& outline)
{
    const std::size_t corners = outline.size();
    std::vector<Vertex> vertices(2 * corners);
    for (std::size_t k = 0; k < corners; ++k)
        putPlanePoint(vertices, corners, k, outline[k]);
    std::vector<std::uint32_t> front, back;
    const auto L = static_cast<std::uint32_t>(corners);
    // Written as k + 1 < L because L - 1 would wrap round for an empty outline. Five corners give
    // the front triangles (0, 1, 2), (0, 2, 3) and (0, 3, 4).
    for (std::uint32_t k = 1; k + 1 < L; ++k) {
        front.insert(front.end(), {0, k, k + 1});
        // Swapping the last two corners turns the triangle to face +Z: with four corners, front
        // (0, 1, 2) is matched by back (4, 6, 5).
        back.insert(back.end(), {L, L + k + 1, L + k});
    }
    // The back triangles are gathered apart so that they follow all the front ones, the same order
    // as in makePlaneMesh.
    front.insert(front.end(), back.begin(), back.end());
    MeshData mesh;
    mesh.assign(std::move(vertices), std::move(front));
    return mesh;
}

namespace {

// Every shape winds its triangles like the plane: a triangle (a, b, c) faces along (c - a) x (b - a), the
// normal that MeshData::calcTangentBinormals gives it, so one front-face rule serves all meshes.
void addTriangle(std::vector<std::uint32_t>& indices, std::size_t a, std::size_t b, std::size_t c)
{
    indices.push_back(std::uint32_t(a));
    indices.push_back(std::uint32_t(b));
    indices.push_back(std::uint32_t(c));
}

// Ring of vertices around the Y axis at height y with radius r, seam duplicated for the texture.
void addRing(std::vector<Vertex>& vertices, int segments, float y, float r, float v, glm::vec3 (*normal)(float, float))
{
    // A ring holds segments + 1 vertices: the last lies where the first does but has u = 1 instead
    // of 0, so the final segment does not run the texture backwards. addSide and its callers count
    // on this size.
    for (int s = 0; s <= segments; ++s) {
        const float a = glm::two_pi<float>() * float(s) / float(segments);
        Vertex vertex;
        vertex.position = {r * std::cos(a), y, r * std::sin(a)};
        // The normal comes from the angle, not from the position, so a ring of radius 0 still gets
        // a direction for each segment.
        vertex.normal = normal(a, y);
        vertex.texCoord = {float(s) / float(segments), v};
        vertices.push_back(vertex);
    }
}

// Closes a ring with a disc that faces away from the origin, its direction taken from the sign of
// y. The rim gets vertices of its own, since it needs the cap's normal where the side has another
// at the same place.
void addCap(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices, int segments, float y, float r)
{
    const std::size_t centre = vertices.size();
    Vertex c;
    c.position = {0.0f, y, 0.0f};
    c.normal = {0.0f, y < 0 ? -1.0f : 1.0f, 0.0f};
    c.texCoord = {0.5f, 0.5f};
    vertices.push_back(c);
    for (int s = 0; s <= segments; ++s) {
        const float a = glm::two_pi<float>() * float(s) / float(segments);
        Vertex v = c;
        v.position = {r * std::cos(a), y, r * std::sin(a)};
        // The disc cuts a circle out of the texture, centred at (0.5, 0.5) and touching its edges,
        // whatever the radius r.
        v.texCoord = {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)};
        vertices.push_back(v);
    }
    // Rim vertex s is centre + 1 + s. The two ends need opposite windings to face outward: with
    // centre = 8, the first triangle is (8, 10, 9) at negative y and (8, 9, 10) at positive y.
    for (int s = 0; s < segments; ++s) {
        if (y < 0)
            addTriangle(indices, centre, centre + 2 + std::size_t(s), centre + 1 + std::size_t(s));
        else
            addTriangle(indices, centre, centre + 1 + std::size_t(s), centre + 2 + std::size_t(s));
    }
}

// Joins two rings of segments + 1 vertices each, given by the index of their first vertex. `top`
// must be the ring nearer -Y, otherwise the triangles face inward.
void addSide(std::vector<std::uint32_t>& indices, std::size_t top, std::size_t bottom, int segments)
{
    for (int s = 0; s < segments; ++s) {
        const std::size_t a = top + std::size_t(s), b = bottom + std::size_t(s);
        addTriangle(indices, a, a + 1, b);
        addTriangle(indices, a + 1, b + 1, b);
    }
}

MeshData finish(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices)
{
    MeshData mesh;
    mesh.assign(std::move(vertices), std::move(indices));
    return mesh;
}

} // namespace

MeshData makeSphereMesh(int subdivisionsAxes, int subdivisionsHeight)
{
    // Three segments and two rows are the least that enclose a volume, so smaller requests are
    // raised to them.
    const int axes = std::max(3, subdivisionsAxes), rows = std::max(2, subdivisionsHeight);
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // Rows run from the pole at -Y to the one at +Y. At a pole the whole row falls on one point
    // but keeps its separate u values, so one of the two triangles in each adjoining quad has
    // practically no area. 16 axes and 12 rows give 13 * 17 = 221 vertices.
    for (int i = 0; i <= rows; ++i) {
        const float polar = glm::pi<float>() * float(i) / float(rows);
        for (int s = 0; s <= axes; ++s) {
            const float a = glm::two_pi<float>() * float(s) / float(axes);
            const glm::vec3 n{std::sin(polar) * std::cos(a), -std::cos(polar), std::sin(polar) * std::sin(a)};
            Vertex v;
            // On a sphere round the origin the unit normal is also the direction of the point, so
            // halving it gives radius 0.5.
            v.position = n * 0.5f;
            v.normal = n;
            v.texCoord = {float(s) / float(axes), float(i) / float(rows)};
            vertices.push_back(v);
        }
    }
    for (int i = 0; i < rows; ++i)
        addSide(indices, std::size_t(i) * std::size_t(axes + 1), std::size_t(i + 1) * std::size_t(axes + 1), axes);
    return finish(std::move(vertices), std::move(indices));
}

MeshData makeCylinderMesh(int subdivisionsAxes)
{
    const int segments = std::max(3, subdivisionsAxes);
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    auto radial = [](float a, float) -> glm::vec3 { return {std::cos(a), 0.0f, std::sin(a)}; };
    // The ring at -Y is added first, as addSide needs; the second then starts at index segments +
    // 1.
    addRing(vertices, segments, -0.5f, 0.5f, 0.0f, radial);
    addRing(vertices, segments, 0.5f, 0.5f, 1.0f, radial);
    addSide(indices, 0, std::size_t(segments + 1), segments);
    addCap(vertices, indices, segments, -0.5f, 0.5f);
    addCap(vertices, indices, segments, 0.5f, 0.5f);
    return finish(std::move(vertices), std::move(indices));
}

MeshData makeConeMesh(int subdivisionsAxes)
{
    const int segments = std::max(3, subdivisionsAxes);
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // The slant normal of a cone of height 1 and radius 0.5.
    auto slant = [](float a, float) -> glm::vec3 { return glm::normalize(glm::vec3{std::cos(a), -0.5f, std::sin(a)}); };
    // The apex is a ring of radius 0 rather than one vertex, so each segment keeps its own slant
    // normal and u there.
    addRing(vertices, segments, -0.5f, 0.0f, 0.0f, slant);
    addRing(vertices, segments, 0.5f, 0.5f, 1.0f, slant);
    addSide(indices, 0, std::size_t(segments + 1), segments);
    // Only the base needs a cap, as the other end is a point.
    addCap(vertices, indices, segments, 0.5f, 0.5f);
    return finish(std::move(vertices), std::move(indices));
}

namespace {

// One quad of the unit box, its corners in counter-clockwise order seen from outside in a right-handed view
// (the renderer's), so its two triangles are taken the other way round to face outward.
void addQuad(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices, glm::vec3 normal,
             const glm::vec3 (&corners)[4])
{
    const std::size_t base = vertices.size();
    // v = 0 is the picture's top, so corners must be passed starting at the face's bottom left as
    // seen from outside, then bottom right, top right and top left.
    const glm::vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        Vertex v;
        v.position = corners[i];
        v.normal = normal;
        v.texCoord = uv[i];
        vertices.push_back(v);
    }
    // Each quad has four vertices of its own, which keeps the normals of neighbouring faces apart.
    // With base = 4 the triangles are (4, 6, 5) and (4, 7, 6).
    addTriangle(indices, base, base + 2, base + 1);
    addTriangle(indices, base, base + 3, base + 2);
}

} // namespace

MeshData makeBoxFrontBackMesh()
{
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    const float h = 0.5f;
    addQuad(vertices, indices, {0, 0, -1}, {{-h, h, -h}, {h, h, -h}, {h, -h, -h}, {-h, -h, -h}});
    // The back starts at +X, which is on the left when seen from behind, so its picture is not
    // mirrored.
    addQuad(vertices, indices, {0, 0, 1}, {{h, h, h}, {-h, h, h}, {-h, -h, h}, {h, -h, h}});
    return finish(std::move(vertices), std::move(indices));
}

MeshData makeBoxShaftMesh()
{
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    const float h = 0.5f;
    addQuad(vertices, indices, {1, 0, 0}, {{h, h, -h}, {h, h, h}, {h, -h, h}, {h, -h, -h}});
    addQuad(vertices, indices, {-1, 0, 0}, {{-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-h, -h, h}});
    // On this face the picture's top lies towards +Z, on the +Y face below towards -Z.
    addQuad(vertices, indices, {0, -1, 0}, {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}});
    addQuad(vertices, indices, {0, 1, 0}, {{-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}});
    return finish(std::move(vertices), std::move(indices));
}

} // namespace engine::scene
