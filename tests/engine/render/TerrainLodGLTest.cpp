// The ground drawn through its level of detail against every triangle of it, on Mesa's software GL, multisampled
// and edge-filtered alike: the one-pixel ground the same picture region by region from above and from three eyes;
// no background showing through at chunk borders on either level of detail; the three-pixel morphing ground
// structurally close from many eyes and without jumps on a walk.
#include "engine/render/Renderer.h"
#include "engine/scene/ShapeMeshes.h"
#include "support/GLTest.h"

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

} // namespace
