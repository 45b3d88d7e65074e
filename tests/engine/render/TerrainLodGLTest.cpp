// The ground drawn through its level of detail against every triangle of it, on Mesa's software GL, multisampled
// and edge-filtered alike: the one-pixel ground the same picture region by region from above and from three eyes;
// no background showing through at chunk borders on either level of detail; the three-pixel morphing ground
// structurally close from many eyes and without jumps on a walk; its vertex stage placing each point where the
// level of detail's own model of the morph says.
#include "engine/render/Renderer.h"
#include "engine/render/detail/CameraMatrices.h"
#include "engine/render/detail/GpuMeshCache.h"
#include "engine/render/detail/ShaderSources.h"
#include "engine/render/detail/TerrainLodDrawer.h"
#include "engine/scene/ShapeMeshes.h"
#include "support/GLTest.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::scene;
using engine::image::Bitmap;

namespace {

constexpr int kWidth = 400, kHeight = 240;
constexpr AlphaColor kBackground = 0xFFFF00FF;

MeshData islandMesh()
{
    constexpr int n = 511;
    MeshData mesh = makePlaneMesh(n, n);
    const std::size_t layer = mesh.vertices().size() / 2;
    for (std::size_t k = 0; k < layer; ++k) {
        const float x = mesh.vertices()[k].position.x, y = mesh.vertices()[k].position.y;
        // Smooth where it meets the sea, as the blurred heightmap is.
        const float rise = std::max(0.0f, 1.0f - 4.0f * (x * x + y * y));
        const float dome = rise * rise;
        const float h = 40.0f * dome + 4.0f * dome * std::sin(40.0f * x) * std::cos(33.0f * y);
        mesh.vertices()[k].position.z = h;
        mesh.vertices()[layer + k].position.z = h;
    }
    mesh.calcTangentBinormals();
    return mesh;
}

Bitmap groundTexture()
{
    Bitmap texture(512, 512);
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x)
            texture.setPixel(
                x, y, {std::uint8_t(x / 2), std::uint8_t(140 + (x / 16 + y / 16) % 2 * 60), std::uint8_t(y / 2), 255});
    texture.markChanged();
    return texture;
}

struct Eye {
    const char* name;
    glm::vec3 position;
    float turn, pitch;
};

// The island's ground under a sun, seen by both drawers through the same camera, smoothed the way the test's
// parameter forces.
class TerrainLodGLTest : public tidewick::testing::GLTest, public ::testing::WithParamInterface<render::Antialiasing> {
protected:
    TerrainLodGLTest()
    {
        material.texture = groundTexture();
        material.ambient = 0xFF303030;
        view.color = kBackground;
        auto* ground = view.emplaceChild<Mesh>("ground");
        ground->setRotationAngleX(90);
        ground->data().assign(islandMesh());
        ground->data().setTerrain(true);
        ground->setMaterialSource(&material);
        ground->setSize(512, 512, 50);
        auto* sun = view.emplaceChild<Light>("sun");
        sun->setRotationAngleX(300);
        camera = view.emplaceChild<Camera>("camera");
        view.camera = camera;
    }

    void look(const Eye& eye)
    {
        camera->setPosition(eye.position);
        camera->setRotationAngleY(eye.turn);
        camera->setRotationAngleX(eye.pitch);
    }

    Bitmap frame(render::Renderer& renderer, int samples)
    {
        view.multisample = samples;
        renderer.render(view, kWidth, kHeight);
        return view.context->copyToBitmap(kWidth, kHeight);
    }

    LightMaterialSource material{"ground"};
    ui::Viewport3D view;
    Camera* camera = nullptr;
    render::Renderer full{render::TerrainDrawing::Full, GetParam()};
    render::Renderer levelOfDetail{render::TerrainDrawing::LevelOfDetail, GetParam()};
    render::Renderer morphing{render::TerrainDrawing::MorphingLevelOfDetail, GetParam()};
};

const Eye kEyes[] = {
    {"overhead", {0, -630, -5}, 0, 270},
    {"low in the south", {-60, -30, -200}, 0, 350},
    {"on the slope looking north", {20, -32, 150}, 180, 345},
    {"at the east shore looking west", {240, -6, 30}, 270, 355},
};

// More eyes for the morphing ground: on a crest, in a trough between ripples, grazing over the shore, and high.
const Eye kMoreEyes[] = {
    kEyes[0],
    kEyes[1],
    kEyes[2],
    kEyes[3],
    {"on the crest looking south", {0, -54, 0}, 0, 340},
    {"in a trough looking east", {-40, -38, 60}, 90, 335},
    {"low in the west looking east", {-200, -15, 0}, 90, 350},
    {"high over the west looking east", {-300, -120, 0}, 90, 330},
};

bool isBackground(engine::image::Rgba8 p)
{
    return p.r == 255 && p.g == 0 && p.b == 255;
}

int groundPixels(const Bitmap& picture)
{
    int ground = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ground += !isBackground(picture.pixel(x, y));
    return ground;
}

// Mean colour of each of 10 x 6 regions and the share of pixels that differ by more than a faint step: the level
// of detail may move an edge or a highlight by up to a pixel (a band of at most 5% of a 40 x 40 region), never
// shift a region's colour by more than a faint step.
void expectSameRegionByRegion(const Bitmap& reference, const Bitmap& drawn, const std::string& what)
{
    constexpr int kColumns = 10, kRows = 6;
    for (int ry = 0; ry < kRows; ++ry)
        for (int rx = 0; rx < kColumns; ++rx) {
            double sum[2][3] = {};
            int differing = 0, count = 0;
            for (int y = ry * kHeight / kRows; y < (ry + 1) * kHeight / kRows; ++y)
                for (int x = rx * kWidth / kColumns; x < (rx + 1) * kWidth / kColumns; ++x) {
                    const auto a = reference.pixel(x, y), b = drawn.pixel(x, y);
                    const int channels[2][3] = {{a.r, a.g, a.b}, {b.r, b.g, b.b}};
                    int most = 0;
                    for (int c = 0; c < 3; ++c) {
                        sum[0][c] += channels[0][c];
                        sum[1][c] += channels[1][c];
                        most = std::max(most, std::abs(channels[0][c] - channels[1][c]));
                    }
                    differing += most > 24;
                    ++count;
                }
            for (int c = 0; c < 3; ++c)
                EXPECT_LE(std::abs(sum[0][c] - sum[1][c]) / count, 4.0)
                    << what << ", region (" << rx << ", " << ry << "), channel " << c;
            EXPECT_LE(differing, count / 20) << what << ", region (" << rx << ", " << ry << ")";
        }
}

TEST_P(TerrainLodGLTest, SamePictureRegionByRegionFromAboveAndFromThreeEyes)
{
    for (const Eye& eye : kEyes) {
        look(eye);
        const Bitmap reference = frame(full, 4);
        ASSERT_GT(groundPixels(reference), kWidth * kHeight / 4) << eye.name << ": the ground should fill the picture";
        expectSameRegionByRegion(reference, frame(levelOfDetail, 4), eye.name);
    }
}

// From under the ground its faces turned down fill the picture, drawn from the chunks' own lists a layer lower.
TEST_P(TerrainLodGLTest, FromUnderTheGroundItsUndersideShowsAsInTheFullDraw)
{
    look({"under the middle looking up", {0, 30, 0}, 0, 90});
    const Bitmap reference = frame(full, 4);
    ASSERT_EQ(groundPixels(reference), kWidth * kHeight);
    for (render::Renderer* renderer : {&levelOfDetail, &morphing}) {
        const Bitmap drawn = frame(*renderer, 4);
        const std::string what = renderer == &morphing ? "morphing" : "one pixel";
        EXPECT_EQ(groundPixels(drawn), kWidth * kHeight) << what;
        expectSameRegionByRegion(reference, drawn, what);
    }
}

// Without multisampling a single missing pixel shows: no background pixel with ground on both sides of it (a
// crack), where every triangle drawn shows ground. The silhouette against the sky may move by under a pixel.
TEST_P(TerrainLodGLTest, NoBackgroundShowsThroughTheGround)
{
    for (const Eye& eye : kMoreEyes)
        for (render::Renderer* renderer : {&levelOfDetail, &morphing}) {
            look(eye);
            const Bitmap reference = frame(full, 0);
            const Bitmap drawn = frame(*renderer, 0);
            int holes = 0;
            int ground = 0;
            const auto groundAt = [&](int x, int y) { return !isBackground(drawn.pixel(x, y)); };
            for (int y = 1; y + 1 < kHeight; ++y)
                for (int x = 1; x + 1 < kWidth; ++x) {
                    ground += groundAt(x, y);
                    const bool enclosed = (groundAt(x - 1, y) && groundAt(x + 1, y)) ||
                                          (groundAt(x, y - 1) && groundAt(x, y + 1));
                    holes += !groundAt(x, y) && enclosed && !isBackground(reference.pixel(x, y));
                }
            const char* path = renderer == &morphing ? ", morphing" : ", one pixel";
            EXPECT_EQ(holes, 0) << eye.name << path;
            EXPECT_GT(ground, kWidth * kHeight / 4) << eye.name << path;
        }
}

double luminance(engine::image::Rgba8 p)
{
    return 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
}

// Mean structural similarity of the luminance over 8 x 8 windows (every 4 pixels) that hold some ground in
// `reference`: 1 for the same picture, lower as local means, contrasts and structure part.
double structuralSimilarity(const Bitmap& reference, const Bitmap& drawn)
{
    constexpr double kC1 = (0.01 * 255) * (0.01 * 255), kC2 = (0.03 * 255) * (0.03 * 255);
    constexpr int kWindow = 8, kStride = 4;
    double sum = 0;
    int windows = 0;
    for (int y0 = 0; y0 + kWindow <= kHeight; y0 += kStride)
        for (int x0 = 0; x0 + kWindow <= kWidth; x0 += kStride) {
            double ma = 0, mb = 0, aa = 0, bb = 0, ab = 0;
            bool ground = false;
            for (int y = y0; y < y0 + kWindow; ++y)
                for (int x = x0; x < x0 + kWindow; ++x) {
                    ground = ground || !isBackground(reference.pixel(x, y));
                    const double a = luminance(reference.pixel(x, y)), b = luminance(drawn.pixel(x, y));
                    ma += a;
                    mb += b;
                    aa += a * a;
                    bb += b * b;
                    ab += a * b;
                }
            if (!ground)
                continue;
            const double n = kWindow * kWindow;
            ma /= n;
            mb /= n;
            const double va = aa / n - ma * ma, vb = bb / n - mb * mb, cov = ab / n - ma * mb;
            sum += (2 * ma * mb + kC1) * (2 * cov + kC2) / ((ma * ma + mb * mb + kC1) * (va + vb + kC2));
            ++windows;
        }
    return windows ? sum / windows : 1.0;
}

// The three-pixel morphing ground against the full mesh by structural similarity (SSIM). At 0.94 and above the
// pictures differ less than the full mesh's own picture moved one pixel down (0.77 to 0.89 from these eyes); the
// morphing ground scores 0.95 to 0.99 (the one-pixel ground 0.99 to 1), the same ground at a six-pixel tolerance
// 0.87 to 0.97, below 0.93 from five of these eyes.
TEST_P(TerrainLodGLTest, MorphingPictureIsStructurallyCloseToTheFullMesh)
{
    constexpr double kSimilarEnough = 0.94;
    for (const Eye& eye : kMoreEyes) {
        look(eye);
        const Bitmap reference = frame(full, 0);
        ASSERT_GT(groundPixels(reference), kWidth * kHeight / 4) << eye.name << ": the ground should fill the picture";
        EXPECT_GE(structuralSimilarity(reference, frame(morphing, 0)), kSimilarEnough) << eye.name;
    }
}

// Per 20 x 20 block, the mean luminance change between two frames over the pixels inside the ground in both (a
// silhouette that moves by a pixel would outweigh any change inside); blocks with few such pixels count 0.
std::vector<double> blockChanges(const Bitmap& before, const Bitmap& after)
{
    constexpr int kBlock = 20;
    const auto inside = [](const Bitmap& b, int x, int y) {
        return x > 0 && y > 0 && x + 1 < kWidth && y + 1 < kHeight && !isBackground(b.pixel(x, y)) &&
               !isBackground(b.pixel(x - 1, y)) && !isBackground(b.pixel(x + 1, y)) &&
               !isBackground(b.pixel(x, y - 1)) && !isBackground(b.pixel(x, y + 1));
    };
    std::vector<double> changes;
    for (int y0 = 0; y0 < kHeight; y0 += kBlock)
        for (int x0 = 0; x0 < kWidth; x0 += kBlock) {
            double sum = 0;
            int count = 0;
            for (int y = y0; y < y0 + kBlock; ++y)
                for (int x = x0; x < x0 + kBlock; ++x)
                    if (inside(before, x, y) && inside(after, x, y)) {
                        sum += std::abs(luminance(before.pixel(x, y)) - luminance(after.pixel(x, y)));
                        ++count;
                    }
            changes.push_back(count >= kBlock * kBlock / 4 ? sum / count : 0.0);
        }
    return changes;
}

// A walk down the slope in steps of half a unit, the ground lit but untextured so that a change of level shows in
// its shading rather than hiding among the texture's moving edges: no block of the morphing ground changes from one
// frame to the next by more than the full mesh's own change there and half a luminance step. On this walk the
// morphing ground stays within 0.29 of it; the same levels with the vertices left where they are (switching at
// once) jump by 2.6 at one step.
TEST_P(TerrainLodGLTest, WalkingForwardShowsNoJumpBeyondTheFullMeshsOwn)
{
    constexpr double kLargestExtraChange = 0.5;
    material.texture = Bitmap();
    Eye eye = kEyes[2];
    Bitmap lastFull, lastMorphing;
    for (int step = 0; step <= 40; ++step) {
        look(eye);
        Bitmap reference = frame(full, 0), drawn = frame(morphing, 0);
        if (step > 0) {
            const std::vector<double> own = blockChanges(lastFull, reference);
            const std::vector<double> changes = blockChanges(lastMorphing, drawn);
            for (std::size_t k = 0; k < own.size(); ++k)
                EXPECT_LE(changes[k], own[k] + kLargestExtraChange) << "step " << step << ", block " << k;
        }
        lastFull = std::move(reference);
        lastMorphing = std::move(drawn);
        eye.position.z -= 0.5f;
    }
}

INSTANTIATE_TEST_SUITE_P(EachAntialiasing, TerrainLodGLTest,
                         ::testing::Values(render::Antialiasing::Multisample, render::Antialiasing::EdgeFilter),
                         [](const ::testing::TestParamInfo<render::Antialiasing>& test) {
                             return test.param == render::Antialiasing::Multisample ? "Multisample" : "EdgeFilter";
                         });

// The morphing vertex stage linked with a fragment stage that draws nothing, its world positions captured by
// transform feedback; deleted with the test.
class CapturedVertexStage {
public:
    CapturedVertexStage()
    {
        const std::string vertex = render::shaders::morphingGroundVertex();
        const char* fragment = "#version 330 core\nout vec4 colour;\nvoid main() { colour = vec4(1.0); }\n";
        attach(GL_VERTEX_SHADER, vertex.c_str());
        attach(GL_FRAGMENT_SHADER, fragment);
        const char* captured[] = {"vWorldPosition"};
        glTransformFeedbackVaryings(program_, 1, captured, GL_INTERLEAVED_ATTRIBS);
        glLinkProgram(program_);
        GLint linked = GL_FALSE;
        glGetProgramiv(program_, GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE);
        glUseProgram(program_);
        glUniform1i(glGetUniformLocation(program_, "uGroundPoints"), 1);
        glUniform1i(glGetUniformLocation(program_, "uChunkMorphs"), 2);
    }
    ~CapturedVertexStage() { glDeleteProgram(program_); }
    CapturedVertexStage(const CapturedVertexStage&) = delete;
    CapturedVertexStage& operator=(const CapturedVertexStage&) = delete;

    // The world position of every vertex of every triangle that `draw` sends through the stage.
    template <typename Draw>
    std::vector<glm::vec3> capture(const glm::mat4& model, const glm::mat4& viewProjection, std::size_t most, Draw draw)
    {
        glUseProgram(program_);
        glUniformMatrix4fv(glGetUniformLocation(program_, "uModel"), 1, GL_FALSE, glm::value_ptr(model));
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        glUniformMatrix3fv(glGetUniformLocation(program_, "uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniformMatrix4fv(glGetUniformLocation(program_, "uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(viewProjection));
        const render::gl::Buffer out = render::gl::Buffer::create();
        glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, out.name());
        glBufferData(GL_TRANSFORM_FEEDBACK_BUFFER, GLsizeiptr(most * sizeof(glm::vec3)), nullptr, GL_STATIC_READ);
        GLuint query = 0;
        glGenQueries(1, &query);
        glEnable(GL_RASTERIZER_DISCARD);
        glBeginQuery(GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN, query);
        glBeginTransformFeedback(GL_TRIANGLES);
        draw();
        glEndTransformFeedback();
        glEndQuery(GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN);
        glDisable(GL_RASTERIZER_DISCARD);
        GLuint triangles = 0;
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &triangles);
        glDeleteQueries(1, &query);
        std::vector<glm::vec3> positions(3 * std::size_t(triangles));
        glGetBufferSubData(GL_TRANSFORM_FEEDBACK_BUFFER, 0, GLsizeiptr(positions.size() * sizeof(glm::vec3)),
                           positions.data());
        glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
        return positions;
    }

private:
    void attach(GLenum kind, const char* source)
    {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        GLint compiled = GL_FALSE;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        EXPECT_EQ(compiled, GL_TRUE);
        glAttachShader(program_, shader);
        glDeleteShader(shader);
    }

    GLuint program_ = glCreateProgram();
};

class MorphingVertexStageGLTest : public tidewick::testing::GLTest {};

// From every eye, each vertex the morphing ground draws lies where the level of detail's model puts it (the model
// whose tolerance and smoothness the level of detail's own tests check): its grid point, glided toward the next
// level by the morph of its chunk, of the coarser chunk across a border, or of the neighbour pulling its inner
// ring. The eyes leave chunks part way between levels, so that many vertices are moved.
TEST_F(MorphingVertexStageGLTest, PlacesEachDrawnPointWhereTheLevelOfDetailsModelSays)
{
    MeshData mesh = islandMesh();
    const int n = *render::TerrainLod::planeSubdivisions(mesh);
    const Stretch stretch = stretchOnto(mesh.boundingBox(), {512, 512, 50});
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
    const glm::mat4 model = glm::scale(glm::translate(turn, stretch.offset), stretch.scale);
    const glm::mat4 toMesh = glm::inverse(model);
    const std::size_t layer = mesh.vertices().size() / 2;

    render::GpuMeshCache meshes;
    render::GpuMesh& gpu = meshes.meshFor(mesh, render::IndexUpload::WhenAsked);
    render::TerrainLodDrawer drawer(nullptr, true, false);
    render::TerrainLod lod(mesh, n);
    CapturedVertexStage stage;
    glViewport(0, 0, kWidth, kHeight);

    ui::Viewport3D holder;
    Camera* camera = holder.emplaceChild<Camera>("camera");
    int moved = 0;
    for (const Eye& eye : kMoreEyes) {
        camera->setPosition(eye.position);
        camera->setRotationAngleY(eye.turn);
        camera->setRotationAngleX(eye.pitch);
        const render::CameraMatrices matrices = render::cameraMatrices(camera->absoluteMatrix(), camera->angleOfView,
                                                                       float(kWidth) / float(kHeight), camera->depth);
        const std::vector<glm::vec3> drawn = stage.capture(model, matrices.viewProjection, 3 * mesh.indices().size(),
                                                           [&] {
                                                               glBindVertexArray(gpu.vertexArray.name());
                                                               drawer.draw(mesh, gpu, model, matrices);
                                                               glBindVertexArray(0);
                                                           });
        ASSERT_FALSE(drawn.empty()) << eye.name;

        render::TerrainLodView view;
        view.model = model;
        view.viewProjection = matrices.viewProjection;
        view.eye = matrices.eye;
        view.pixelsPerRadian = 0.5f * float(kHeight) * matrices.projection[1][1];
        view.pixelTolerance = render::TerrainLod::kMorphingPixelTolerance;
        view.morphing = true;
        view.cullHidden = false;
        lod.select(view);
        for (const glm::vec3& world : drawn) {
            const glm::vec3 inMesh = glm::vec3(toMesh * glm::vec4(world, 1.0f));
            const int col = int(std::lround((inMesh.x + 0.5f) * float(n)));
            const int row = int(std::lround((inMesh.y + 0.5f) * float(n)));
            ASSERT_TRUE(col >= 0 && col <= n && row >= 0 && row <= n) << eye.name;
            const Vertex& own = mesh.vertices()[layer + std::size_t(row * (n + 1) + col)];
            const float height = lod.morphedHeight(row, col);
            const glm::vec3 expected = glm::vec3(model * glm::vec4(own.position.x, own.position.y, height, 1.0f));
            ASSERT_LT(glm::length(world - expected), 1e-3f)
                << eye.name << ": grid point (" << row << ", " << col << ") at " << world.y << ", model " << expected.y;
            moved += height != own.position.z;
        }
    }
    EXPECT_GT(moved, 1000);
}

} // namespace
