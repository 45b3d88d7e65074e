// The island's real ground drawn with and without the chunks and tiles it hides from the eye and the tiles out of
// view of the chunks it draws, on Mesa's software GL: from every eye of the table the two pictures are the same to
// the last pixel, and the eyes inside the relief do hide chunks, and leave tiles of the chunks they draw out.
#include "app/Principale.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/CameraMatrices.h"
#include "engine/render/detail/TerrainLod.h"
#include "support/GLTest.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using engine::Point3D;

using namespace engine;
using engine::image::Bitmap;

namespace {

constexpr int kWidth = 800, kHeight = 480;
constexpr AlphaColor kBackground = 0xFFFF00FF;
// The ground's grid, and the world Y of the sea's surface in the program (its plane at 22 under the ground).
constexpr int kCells = 511;
constexpr float kSeaSurfaceY = 22;

struct Eye {
    const char* name;
    // Where on the island (world X and Z; the heightmap's pixel minus 256), how far above the ground (world units;
    // outside the grid, above the ground's lowest level), turned about Y and pitched about X (degrees; 270 looks
    // straight down). The walker's eye stands 1.9 above the ground.
    glm::vec2 at;
    float above, turn, pitch;
    // Chunks the eye must find hidden, at least (about half of those it finds; looking steeply down, every chunk
    // in view shows).
    int hidden;
    // Whether the eye is under the sea's surface (checked).
    bool underSea = false;
};

const Eye kEyes[] = {
    {"on the ridge's crest looking south along it", {9, -106}, 1.9f, 0, 355, 40},
    {"on the ridge looking west down its flank", {9, -60}, 1.9f, 270, 350, 2},
    {"on the ridge looking steeply down", {9, -150}, 1.9f, 0, 300, 0},
    {"in the crater looking east at its wall", {-44, 44}, 1.9f, 90, 0, 35},
    {"in the valley west of the ridge looking east", {-56, -126}, 1.9f, 90, 0, 30},
    {"at the foot of the ridge looking up at it", {60, -100}, 1.9f, 270, 15, 35},
    {"low over the south beach looking inland", {-48, 166}, 1.9f, 180, 0, 50},
    {"under the sea's surface off the south shore looking north", {0, 200}, 1, 180, 0, 65, true},
    {"outside the grid looking east", {-320, 0}, 10, 90, 355, 60},
};

// The form as the program starts, and a view holding only a copy of its ground under a sun.
class ReliefOcclusionGLTest : public tidewick::testing::GLTest {
protected:
    ReliefOcclusionGLTest()
    {
        view.color = kBackground;
        ground = view.emplaceChild<scene::Mesh>("sol");
        ground->setRotationAngleX(90);
        ground->data().assign(forme->mSol->data());
        ground->setMaterialSource(forme->textureMesh);
        ground->setSize(512, 512, 50);
        auto* sun = view.emplaceChild<scene::Light>("soleil");
        sun->setRotationAngleX(300);
        camera = view.emplaceChild<scene::Camera>("camera");
        camera->angleOfView = 45;
        camera->depth = TfPrincipale::profondeurIle;
        // The walker where the first steps put it: on the ground at its start, as every tick places it.
        const Point3D start = Point3D::from(forme->dmyJoueurOrientation->position());
        forme->dmyJoueurOrientation->setPositionY(forme->CalculerHauteur(start) - forme->demiHauteurJoueur - 1.4f);
    }

    // The ground's matrix as drawn: its object's, then stretched onto its size.
    glm::mat4 groundModel() const
    {
        const scene::Stretch s = scene::stretchOnto(ground->data().boundingBox(), {512, 512, 50});
        return glm::scale(glm::translate(ground->absoluteMatrix(), s.offset), s.scale);
    }

    // World Y of the ground under world (x, z), between the grid points around it; its lowest outside the grid.
    float groundY(float x, float z) const
    {
        const glm::mat4 model = groundModel();
        const glm::vec3 p = glm::vec3(glm::inverse(model) * glm::vec4(x, 0, z, 1));
        const float col = (p.x + 0.5f) * kCells, row = (p.y + 0.5f) * kCells;
        const auto height = [&](int r, int c) {
            r = std::clamp(r, 0, kCells);
            c = std::clamp(c, 0, kCells);
            return ground->data().vertices()[std::size_t(r * (kCells + 1) + c)].position.z;
        };
        const int c = int(std::floor(col)), r = int(std::floor(row));
        const float u = std::clamp(col - float(c), 0.0f, 1.0f), v = std::clamp(row - float(r), 0.0f, 1.0f);
        const float h = (1 - v) * ((1 - u) * height(r, c) + u * height(r, c + 1)) +
                        v * ((1 - u) * height(r + 1, c) + u * height(r + 1, c + 1));
        const bool outside = col < 0 || row < 0 || col > kCells || row > kCells;
        return (model * glm::vec4(p.x, p.y, outside ? 0.0f : h, 1.0f)).y;
    }

    void look(const Eye& eye)
    {
        camera->setPosition(glm::vec3(eye.at.x, groundY(eye.at.x, eye.at.y) - eye.above, eye.at.y));
        // Each turn composes with the orientation so far: unpitched first, the turn and the pitch make no roll.
        camera->setRotationAngleX(0);
        camera->setRotationAngleY(eye.turn);
        camera->setRotationAngleX(eye.pitch);
        view.camera = camera;
    }

    Bitmap frame(render::Renderer& renderer, int samples)
    {
        view.multisample = samples;
        renderer.render(view, kWidth, kHeight);
        return view.context->copyToBitmap(kWidth, kHeight);
    }

    // The chunks the view's camera finds hidden, through the level of detail the renderer builds.
    int hiddenChunks()
    {
        if (!lod)
            lod.emplace(ground->data(), *render::TerrainLod::planeSubdivisions(ground->data()));
        const render::CameraMatrices matrices = render::cameraMatrices(
            view.camera->absoluteMatrix(), view.camera->angleOfView, float(kWidth) / kHeight, view.camera->depth);
        render::TerrainLodView v;
        v.model = groundModel();
        v.viewProjection = matrices.viewProjection;
        v.eye = matrices.eye;
        v.pixelsPerRadian = 0.5f * float(kHeight) * matrices.projection[1][1];
        lod->select(v);
        return int(std::count(lod->chunkHidden().begin(), lod->chunkHidden().end(), 1));
    }

    // Tiles that the last selection leaves out of the chunks it draws (those drawn with cells no wider than a tile),
    // among those marked in `marked`: hidden, or out of view.
    int tilesLeftOutOfDrawnChunks(const std::vector<std::uint8_t>& marked) const
    {
        constexpr int kTile = render::TerrainOcclusion::kTileCells;
        const int tilesPerSide = render::TerrainOcclusion::tilesAlong(kCells);
        const int tilesPerChunk = render::TerrainLod::kChunkCells / kTile;
        int count = 0;
        for (int t = 0; t < tilesPerSide * tilesPerSide; ++t) {
            const int tileRow = t / tilesPerSide, tileCol = t % tilesPerSide;
            const std::size_t chunk = std::size_t(tileRow / tilesPerChunk * lod->chunksPerSide() +
                                                  tileCol / tilesPerChunk);
            count += marked[std::size_t(t)] && !lod->chunkHidden()[chunk] && (kTile >> lod->chunkLevels()[chunk]) > 0;
        }
        return count;
    }

    // Pixels that differ between the two pictures, the first of them named in `where`.
    static int differing(const Bitmap& a, const Bitmap& b, std::string& where)
    {
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const auto p = a.pixel(x, y), q = b.pixel(x, y);
                if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) {
                    if (count++ == 0)
                        where = "first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
        return count;
    }

    void expectSamePicture(const char* name)
    {
        for (int samples : {4, 0}) {
            const Bitmap all = frame(withHidden, samples);
            const Bitmap culled = frame(culling, samples);
            int groundPixels = 0;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const auto p = all.pixel(x, y);
                    groundPixels += !(p.r == 255 && p.g == 0 && p.b == 255);
                }
            EXPECT_GT(groundPixels, kWidth * kHeight / 10) << name << ": the ground should show";
            std::string where;
            EXPECT_EQ(differing(all, culled, where), 0) << name << ", " << samples << " samples: " << where;
        }
    }

    std::unique_ptr<TfPrincipale> forme = std::make_unique<TfPrincipale>("./textures");
    ui::Viewport3D view;
    scene::Mesh* ground = nullptr;
    scene::Camera* camera = nullptr;
    std::optional<render::TerrainLod> lod;
    render::Renderer withHidden{render::TerrainDrawing::MorphingLevelOfDetailWithHiddenChunks};
    render::Renderer culling;
};

TEST_F(ReliefOcclusionGLTest, ChunksAndTilesLeftOutChangeNoPixelFromAnyEye)
{
    for (const Eye& eye : kEyes) {
        look(eye);
        EXPECT_EQ(camera->position().y > kSeaSurfaceY, eye.underSea) << eye.name;
        const int hidden = hiddenChunks();
        EXPECT_GE(hidden, eye.hidden) << eye.name;
        EXPECT_GT(tilesLeftOutOfDrawnChunks(lod->tileHidden()), 0)
            << eye.name << ": chunks drawn should leave hidden tiles out";
        EXPECT_GT(tilesLeftOutOfDrawnChunks(lod->tileOutOfView()), 0)
            << eye.name << ": chunks drawn should leave tiles out of view out";
        expectSamePicture(eye.name);
    }
}

// The walker's eye at the start and the overhead camera that takes the minimap, as the program has them.
TEST_F(ReliefOcclusionGLTest, TheProgramsOwnCamerasSeeTheSamePicture)
{
    view.camera = forme->Camera1;
    EXPECT_GE(hiddenChunks(), 17) << "from the start";
    EXPECT_GT(tilesLeftOutOfDrawnChunks(lod->tileHidden()), 0) << "from the start";
    EXPECT_GT(tilesLeftOutOfDrawnChunks(lod->tileOutOfView()), 0) << "from the start";
    expectSamePicture("the walker's start");
    view.camera = forme->Camera3;
    EXPECT_EQ(hiddenChunks(), 0) << "from overhead";
    expectSamePicture("overhead");
}

// The program's renderer frees the ground's lists once they are on the GL; a later draw through a program without
// the gliding vertex stage (an unlit material) still culls, against the gliding surface, and hides nothing.
TEST_F(ReliefOcclusionGLTest, AGroundDrawnUnlitAfterItsListsAreFreedHidesNothingItShows)
{
    look(kEyes[0]);
    frame(culling, 0);
    scene::TextureMaterialSource unlit("unlit");
    unlit.texture = forme->textureMesh->texture;
    ground->setMaterialSource(&unlit);
    expectSamePicture("drawn unlit");
    ground->setMaterialSource(forme->textureMesh);
}

} // namespace
