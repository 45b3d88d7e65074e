// The edge filter judged against 4x multisampling of the same frame, on a scene with tilted edges, thin poles and
// a textured, lit ground: closer on the edges, no farther elsewhere; and what a view's picture holds on each way.
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/detail/OverlayLayer.h"
#include "engine/scene/ShapeMeshes.h"
#include "support/GLTest.h"
#include "support/SmoothingJudgement.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using namespace engine;
using namespace engine::scene;
using engine::image::Bitmap;
using engine::image::Rgba8;
using engine::render::Antialiasing;
using engine::render::Renderer;
using engine::render::TerrainDrawing;

namespace {

constexpr int kWidth = 320, kHeight = 240;

// Grass-like: a slow swell and a fine grain of a few tens of levels, the contrast of the island's ground.
Bitmap groundTexture()
{
    Bitmap texture(256, 256);
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x) {
            const unsigned hash = (unsigned(x) * 73856093u) ^ (unsigned(y) * 19349663u);
            const double grain = double(hash % 29) - 14.0;
            const double swell = 22.0 * std::sin(x * 0.15) * std::cos(y * 0.11);
            const auto level = [&](double base) { return std::uint8_t(std::clamp(base + swell + grain, 0.0, 255.0)); };
            texture.setPixel(x, y, {level(96), level(150), level(70), 255});
        }
    texture.markChanged();
    return texture;
}

// Seen from a little above a textured ground that runs to the horizon, under a sun: boxes turned about the
// line of sight, a slanted beam across the sky, and poles one pixel wide or less.
class EdgeFilterGLTest : public tidewick::testing::GLTest {
protected:
    EdgeFilterGLTest()
    {
        view.color = 0xFF87CEEB;
        auto* camera = view.emplaceChild<Camera>("camera");
        camera->setRotationAngleX(-8);
        view.camera = camera;
        auto* sun = view.emplaceChild<Light>("sun");
        sun->setRotationAngleX(300);

        red.diffuse = 0xFFE02020;
        groundMaterial.texture = groundTexture();
        groundMaterial.specular = 0xFF000000;
        auto* ground = view.emplaceChild<Mesh>("ground");
        ground->data().assign(makePlaneMesh(4, 4));
        ground->setMaterialSource(&groundMaterial);
        ground->setRotationAngleX(90);
        ground->setPosition(glm::vec3(0, 3, 40));
        ground->setSize(60, 70, 1);

        struct Box {
            glm::vec3 position, size;
            float turn;
            const MaterialSource* material;
        };
        const Box boxes[] = {
            {{-3.5f, 0, 14}, {3, 3, 3}, 20, &red},       {{3, 0.5f, 18}, {2.5f, 4, 2.5f}, -35, &white},
            {{0, -4, 25}, {24, 0.6f, 0.6f}, 7, &dark},  // a beam across the sky
            {{-1, 0, 30}, {0.08f, 9, 0.08f}, 4, &dark}, // poles: about a pixel wide, and less
            {{6, 0, 34}, {0.05f, 9, 0.05f}, -9, &white},
        };
        for (const Box& b : boxes) {
            auto* box = view.emplaceChild<RoundedBox>();
            box->setPosition(b.position);
            box->setSize(b.size.x, b.size.y, b.size.z);
            box->setRotationAngleZ(b.turn);
            for (MeshObject::Part& part : box->parts())
                part.material = b.material;
        }
    }

    Bitmap frame(Renderer& renderer, int samples)
    {
        view.multisample = samples;
        renderer.render(view, kWidth, kHeight);
        return view.context->copyToBitmap(kWidth, kHeight);
    }

    LightMaterialSource groundMaterial{"ground"};
    LightMaterialSource red{"red"};
    ColorMaterialSource white{"white", 0xFFF0F0F0};
    ColorMaterialSource dark{"dark", 0xFF303030};
    ui::Viewport3D view;
    Renderer multisampled{TerrainDrawing::LevelOfDetail, Antialiasing::Multisample};
    Renderer filtered{TerrainDrawing::LevelOfDetail, Antialiasing::EdgeFilter};
};

} // namespace

// On the edges multisampling smooths, the filter takes the picture at least halfway to the multisampled one; away
// from every edge lie the ground's texture and the boxes' faces, which multisampling draws as one sample does.
TEST_F(EdgeFilterGLTest, FilteredPictureIsCloserToMultisamplingOnEdgesAndNoFartherAwayFromThem)
{
    const Bitmap reference = frame(multisampled, 4);
    const Bitmap plain = frame(multisampled, 1);
    const Bitmap smoothed = frame(filtered, 4);
    tidewick::testing::SmoothingJudgement judgement;
    judgement.add(reference, plain, smoothed);
    ASSERT_GT(judgement.plainOnEdges.count, 1000) << "the scene should have edges";
    ASSERT_GT(judgement.plainAway.count, kWidth * kHeight / 2) << "most of the picture should lie away from edges";
    EXPECT_TRUE(tidewick::testing::meetsSmoothingCriterion(judgement));
}

// The screen and the minimap show the texture the renderer returns; snapshots read the view's picture back.
TEST_F(EdgeFilterGLTest, ViewTextureAndSnapshotHoldTheSameFilteredPicture)
{
    const Bitmap plain = frame(multisampled, 1);
    view.multisample = 4;
    const unsigned texture = filtered.render(view, kWidth, kHeight);
    const Bitmap snapshot = view.context->copyToBitmap(kWidth, kHeight);
    std::vector<Rgba8> texels(std::size_t(kWidth) * kHeight);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    int differing = 0, filteredPixels = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // The texture's rows run bottom-up.
            differing += texels[std::size_t((kHeight - 1 - y) * kWidth + x)] != snapshot.pixel(x, y);
            filteredPixels += snapshot.pixel(x, y) != plain.pixel(x, y);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(filteredPixels, 500) << "the filter should have changed the one-sample picture";
}

// The view behind the panel is filtered straight onto the window: there it is the picture the texture would have
// held, in its place, and its snapshot, filtered only when asked for, is that picture too.
TEST_F(EdgeFilterGLTest, ViewShownOnTheWindowIsItsFilteredPictureAndSoIsItsSnapshot)
{
    // The test's window is 64 pixels square.
    constexpr int kX = 7, kY = 5, kSmallWidth = 48, kSmallHeight = 40;
    view.multisample = 1;
    filtered.render(view, kSmallWidth, kSmallHeight);
    const Bitmap plain = view.context->copyToBitmap(kSmallWidth, kSmallHeight);
    view.multisample = 4;
    filtered.render(view, kSmallWidth, kSmallHeight);
    const Bitmap picture = view.context->copyToBitmap(kSmallWidth, kSmallHeight);

    render::ScreenPass screen;
    screen.begin(64, 64);
    ASSERT_TRUE(filtered.renderForScreen(view, kSmallWidth, kSmallHeight));
    filtered.show(view, screen, kX, kY, kSmallWidth, kSmallHeight);
    const Bitmap shown = render::readScreen(64, 64);
    int differing = 0, outsideDrawn = 0, filteredPixels = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool inside = x >= kX && x < kX + kSmallWidth && y >= kY && y < kY + kSmallHeight;
            if (!inside) {
                outsideDrawn += shown.pixel(x, y) != Rgba8{0, 0, 0, 255};
                continue;
            }
            differing += shown.pixel(x, y) != picture.pixel(x - kX, y - kY);
            filteredPixels += picture.pixel(x - kX, y - kY) != plain.pixel(x - kX, y - kY);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(outsideDrawn, 0);
    EXPECT_GT(filteredPixels, 20) << "the filter should have changed the one-sample picture";

    const Bitmap snapshot = view.context->copyToBitmap(kSmallWidth, kSmallHeight);
    int snapshotDiffering = 0;
    for (int y = 0; y < kSmallHeight; ++y)
        for (int x = 0; x < kSmallWidth; ++x)
            snapshotDiffering += snapshot.pixel(x, y) != picture.pixel(x, y);
    EXPECT_EQ(snapshotDiffering, 0);
}

// A layer laid over part of the view inside the filter's passes leaves what the view filtered on its own and the
// layer laid over it afterwards leave, to a step of rounding: under the layer, and around it, where the filter's
// passes that lay no layer draw.
TEST_F(EdgeFilterGLTest, LayerLaidInsideTheFilterIsTheLayerLaidOverTheFilteredView)
{
    constexpr int kSide = 64, kX = 4, kY = 6, kSmallWidth = 56, kSmallHeight = 50;
    // Within the view, away from its sides; counted from the window's top.
    constexpr int kLayerX = 15, kLayerY = 20, kLayerWidth = 30, kLayerHeight = 18;
    view.multisample = 4;
    render::ScreenPass screen;
    render::OverlayLayer layer;
    layer.beginDrawing(kSide, kSide);
    glEnable(GL_SCISSOR_TEST);
    glScissor(kLayerX, kSide - kLayerY - kLayerHeight, kLayerWidth, kLayerHeight);
    // Premultiplied: a half-transparent violet.
    glClearColor(0.35f, 0.1f, 0.4f, 0.5f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    enum class Layer { None, LaidInside, LaidAfter };
    const auto shown = [&](Layer way) {
        screen.begin(kSide, kSide);
        EXPECT_TRUE(filtered.renderForScreen(view, kSmallWidth, kSmallHeight));
        const render::ShownOverlay overlay{&layer, kLayerX, kLayerY, kLayerWidth, kLayerHeight};
        const bool inside = way == Layer::LaidInside;
        EXPECT_EQ(
            filtered.show(view, screen, kX, kY, kSmallWidth, kSmallHeight, inside ? overlay : render::ShownOverlay{}),
            inside);
        if (way == Layer::LaidAfter)
            layer.layOver(screen, kLayerX, kLayerY, kLayerWidth, kLayerHeight);
        return render::readScreen(kSide, kSide);
    };
    const Bitmap inside = shown(Layer::LaidInside), after = shown(Layer::LaidAfter), none = shown(Layer::None);
    int farther = 0, layered = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const Rgba8 a = inside.pixel(x, y), b = after.pixel(x, y);
            farther += std::abs(a.r - b.r) > 1 || std::abs(a.g - b.g) > 1 || std::abs(a.b - b.b) > 1;
            layered += a != none.pixel(x, y);
        }
    EXPECT_EQ(farther, 0);
    EXPECT_EQ(layered, kLayerWidth * kLayerHeight) << "the layer shows over the view, and nowhere else";
}

TEST_F(EdgeFilterGLTest, ViewAskingForOneSampleIsNeitherMultisampledNorFiltered)
{
    const Bitmap plain = frame(multisampled, 1);
    const Bitmap unfiltered = frame(filtered, 1);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            differing += plain.pixel(x, y) != unfiltered.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST_F(EdgeFilterGLTest, RendererTakesTheForcedWayOrTheOneItsGLSuits)
{
    EXPECT_EQ(multisampled.antialiasing(), Antialiasing::Multisample);
    EXPECT_EQ(filtered.antialiasing(), Antialiasing::EdgeFilter);
    const std::string name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    EXPECT_EQ(Renderer().antialiasing(),
              render::isSoftwareRenderer(name) ? Antialiasing::EdgeFilter : Antialiasing::Multisample)
        << name;
}
