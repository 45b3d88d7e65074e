// Small scenes rendered on Mesa's software GL: where things land, how they blend and light, what a view's
// picture reads back, and the hooks a frame fires.
#include "engine/render/Context3D.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ShapeMeshes.h"
#include "support/GLTest.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace engine;
using namespace engine::scene;
using engine::image::Bitmap;
using engine::image::Rgba8;

namespace {

constexpr int kWidth = 80, kHeight = 60;
constexpr AlphaColor kBackground = 0xFF0000FF; // opaque blue

bool near(Rgba8 actual, Rgba8 expected, int tolerance = 3)
{
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
}

::testing::AssertionResult pixelIs(const Bitmap& picture, int x, int y, Rgba8 expected, int tolerance = 3)
{
    const Rgba8 p = picture.pixel(x, y);
    if (near(p, expected, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(p.r) << ", " << int(p.g)
                                         << ", " << int(p.b) << ", " << int(p.a) << "; expected " << int(expected.r)
                                         << ", " << int(expected.g) << ", " << int(expected.b) << ", "
                                         << int(expected.a);
}

constexpr Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

// A view 80 x 60 pixels over blue, its camera at the origin looking along +Z (screen up is world -Y).
class RendererGLTest : public tidewick::testing::GLTest {
protected:
    RendererGLTest()
    {
        view.color = kBackground;
        camera = view.emplaceChild<Camera>("camera");
        view.camera = camera;
    }

    Bitmap frame()
    {
        renderer.render(view, kWidth, kHeight);
        return view.context->copyToBitmap(kWidth, kHeight);
    }

    template <class T>
    T* place(glm::vec3 position, const MaterialSource* material)
    {
        auto* o = view.emplaceChild<T>();
        o->setPosition(position);
        for (MeshObject::Part& part : o->parts())
            part.material = material;
        return o;
    }

    ColorMaterialSource red{"red", 0xFFFF0000};
    ColorMaterialSource green{"green", 0xFF00FF00};
    ColorMaterialSource white{"white", 0xFFFFFFFF};
    render::Renderer renderer;
    ui::Viewport3D view;
    Camera* camera = nullptr;
};

} // namespace

TEST_F(RendererGLTest, ColourCubeLandsInTheCentreOverTheClearColourWithAndWithoutMultisampling)
{
    place<RoundedBox>({0, 0, 10}, &red);
    for (int samples : {4, 1}) {
        view.multisample = samples;
        const Bitmap picture = frame();
        EXPECT_TRUE(pixelIs(picture, kWidth / 2, kHeight / 2, kRed)) << samples << " samples";
        EXPECT_TRUE(pixelIs(picture, 2, 2, kBlue)) << samples << " samples";
        EXPECT_TRUE(pixelIs(picture, kWidth - 3, kHeight - 3, kBlue)) << samples << " samples";
    }
}

TEST_F(RendererGLTest, NearerOpaqueObjectHidesAFartherOneDrawnAfterIt)
{
    place<RoundedBox>({0, 0, 8}, &green);
    place<RoundedBox>({0, 0, 12}, &red)->setSize(3, 3, 1);
    EXPECT_TRUE(pixelIs(frame(), kWidth / 2, kHeight / 2, kGreen));
}

TEST_F(RendererGLTest, TheCameraSeesOnlyBetweenItsNearAndFarPlanes)
{
    // A small box 5 ahead, left of the centre, and a large one 2000 ahead, right of it.
    place<RoundedBox>({-1.2f, 0, 5}, &green);
    place<RoundedBox>({600, 0, 2000}, &red)->setSize(300, 300, 1);
    const Rgba8 kNearBox = kGreen, kFarBox = kRed;
    struct Case {
        const char* name;
        DepthRange depth;
        Rgba8 left, right;
    };
    for (const Case& c :
         {Case{"the default range, to 1000", {}, kNearBox, kBlue}, Case{"out to 3000", {1, 3000}, kNearBox, kFarBox},
          Case{"from 10", {10, 3000}, kBlue, kFarBox}}) {
        camera->depth = c.depth;
        const Bitmap picture = frame();
        EXPECT_TRUE(pixelIs(picture, 22, kHeight / 2, c.left)) << c.name;
        EXPECT_TRUE(pixelIs(picture, 62, kHeight / 2, c.right)) << c.name;
    }
}

TEST_F(RendererGLTest, TranslucentPlaneBlendsOverWhatLiesBehindWhateverTheSceneOrder)
{
    auto* veil = place<Plane>({0, 0, 8}, &white); // first in the scene, drawn after the opaque cube
    veil->setOpacity(0.5f);
    veil->setSize(2, 2, 0.001f);
    place<RoundedBox>({0, 0, 12}, &red);
    const Bitmap picture = frame();
    EXPECT_TRUE(pixelIs(picture, kWidth / 2, kHeight / 2, {255, 128, 128, 255}));
    // Beside the cube, over the clear colour.
    EXPECT_TRUE(pixelIs(picture, kWidth / 2 + 7, kHeight / 2, {128, 128, 255, 255}));
}

// A two-sided plane shows both its layers at every pixel, from whichever side it is seen: at opacity 0.5 that
// is three quarters of its colour over the background, whatever kind of material it has.
TEST_F(RendererGLTest, TwoSidedTranslucentPlaneBlendsBothItsLayersFromEitherSide)
{
    TextureMaterialSource textured{"textured"};
    textured.texture = Bitmap(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            textured.texture.setPixel(x, y, kRed);
    LightMaterialSource glowing{"glowing"};
    glowing.ambient = 0xFF000000;
    glowing.emissive = 0xFFFF0000;
    const std::pair<const char*, const MaterialSource*> materials[] = {
        {"colour", &red}, {"texture", &textured}, {"lit", &glowing}};
    constexpr Rgba8 kThreeQuartersRed{191, 0, 64, 255};
    for (const auto& [kind, material] : materials)
        for (const float turn : {0.0f, 180.0f}) {
            SCOPED_TRACE(std::string(kind) + (turn == 0 ? ", front" : ", back"));
            auto* sheet = place<Plane>({0, 0, 8}, material);
            sheet->twoSide = true;
            sheet->setOpacity(0.5f);
            sheet->setSize(2, 2, 0.001f);
            sheet->setRotationAngleY(turn);
            EXPECT_TRUE(pixelIs(frame(), kWidth / 2, kHeight / 2, kThreeQuartersRed, 2));
            sheet->setVisible(false);
        }
}

TEST_F(RendererGLTest, PictureReadsTopRowFirstAndIsTransparentBeyondTheFrame)
{
    // A bar across the upper part of the view: world -Y is up on the screen.
    place<RoundedBox>({0, -2.5f, 10}, &red)->setSize(6, 3, 1);
    renderer.render(view, kWidth, kHeight);
    const Bitmap picture = view.context->copyToBitmap(kWidth + 10, kHeight + 5);
    ASSERT_EQ(picture.width(), kWidth + 10);
    ASSERT_EQ(picture.height(), kHeight + 5);
    EXPECT_TRUE(pixelIs(picture, kWidth / 2, kHeight / 4, kRed));
    EXPECT_TRUE(pixelIs(picture, kWidth / 2, 3 * kHeight / 4, kBlue));
    EXPECT_TRUE(pixelIs(picture, kWidth - 1, kHeight - 1, kBlue));
    EXPECT_TRUE(pixelIs(picture, kWidth, 0, {0, 0, 0, 0}, 0));
    EXPECT_TRUE(pixelIs(picture, 0, kHeight, {0, 0, 0, 0}, 0));
    EXPECT_TRUE(pixelIs(picture, kWidth + 9, kHeight + 4, {0, 0, 0, 0}, 0));

    const Bitmap corner = view.context->copyToBitmap(4, 3);
    ASSERT_EQ(corner.width(), 4);
    EXPECT_TRUE(pixelIs(corner, 3, 2, kBlue));
}

TEST_F(RendererGLTest, RenderHandlerDrawsTheMeshAsLinesInTheMaterialColourOverTheMesh)
{
    ColorMaterialSource black{"black", 0xFF000000};
    auto* grid = place<Plane>({0, 0, 10}, &black);
    grid->setSubdivisionsWidth(4);
    grid->setSubdivisionsHeight(4);
    grid->setSize(8, 8, 0.001f);
    int calls = 0;
    grid->onRender = [&](Object3D& sender, render::Context3D& context) {
        ++calls;
        EXPECT_EQ(&sender, grid);
        context.drawLines(grid->data(), &green, 1.0f);
    };
    view.multisample = 1;
    const Bitmap picture = frame();
    EXPECT_EQ(calls, 1);
    int lines = 0, mesh = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            lines += near(picture.pixel(x, y), kGreen) ? 1 : 0;
            mesh += near(picture.pixel(x, y), {0, 0, 0, 255}) ? 1 : 0;
        }
    EXPECT_GT(lines, 100);
    EXPECT_GT(mesh, 100);

    // At opacity 0.25 the lines only tint the black mesh.
    grid->onRender = [&](Object3D&, render::Context3D& context) { context.drawLines(grid->data(), &green, 0.25f); };
    const Bitmap faint = frame();
    int tinted = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            tinted += near(faint.pixel(x, y), {0, 64, 0, 255}, 2) ? 1 : 0;
    EXPECT_GT(tinted, 100);
}

TEST_F(RendererGLTest, EachRenderCountsAFramePaintsAndRemembersTheCamera)
{
    int paints = 0;
    view.onPaint = [&] {
        ++paints;
        EXPECT_EQ(view.framesRendered, std::uint64_t(paints));
    };
    EXPECT_EQ(view.context, nullptr);
    const unsigned texture = renderer.render(view, kWidth, kHeight);
    EXPECT_NE(texture, 0u);
    renderer.render(view, kWidth, kHeight);
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(view.framesRendered, 2u);
    EXPECT_EQ(view.lastFrameCamera, camera);
    ASSERT_NE(view.context, nullptr);

    // A resize makes a picture of the new size.
    renderer.render(view, 30, 20);
    const Bitmap small = view.context->copyToBitmap(40, 20);
    EXPECT_TRUE(pixelIs(small, 29, 19, kBlue));
    EXPECT_TRUE(pixelIs(small, 30, 0, {0, 0, 0, 0}, 0));
}

// The hook fires once per render, before anything of it: an object it adds, moves or changes shows in that
// very render, and the render handlers of the frame come after it.
TEST_F(RendererGLTest, BeforeRenderHookChangesWhatThatRenderShows)
{
    std::vector<std::string> order;
    auto* cube = place<RoundedBox>({0, 0, 10}, &red);
    cube->onRender = [&](Object3D&, render::Context3D&) { order.push_back("cube drawn"); };
    cube->setVisible(false);
    view.onBeforeRender = [&] {
        order.push_back("before render " + std::to_string(view.framesRendered + 1));
        cube->setVisible(true);
        cube->setPositionX(cube->position().x + 1);
    };
    view.multisample = 1;
    const Bitmap first = frame();
    EXPECT_TRUE(pixelIs(first, kWidth / 2 + 7, kHeight / 2, kRed)) << "shown and moved in the same render";
    EXPECT_TRUE(pixelIs(first, kWidth / 2 - 2, kHeight / 2, kBlue));
    view.onBeforeRender = [&] {
        order.push_back("before render " + std::to_string(view.framesRendered + 1));
        cube->setPositionX(0);
    };
    const Bitmap second = frame();
    EXPECT_TRUE(pixelIs(second, kWidth / 2, kHeight / 2, kRed));
    EXPECT_TRUE(pixelIs(second, kWidth / 2 + 8, kHeight / 2, kBlue));
    EXPECT_EQ(order, (std::vector<std::string>{"before render 1", "cube drawn", "before render 2", "cube drawn"}));

    renderer.render(view, 0, 10);
    EXPECT_EQ(order.size(), 4u) << "a render of no pixels fires nothing";
}

namespace {

// A ground like the island's: a two-layer plane turned 90 degrees about X (its +Z is world up), seen from
// straight above, under one white directional light.
class GroundGLTest : public RendererGLTest {
protected:
    GroundGLTest()
    {
        ground = view.emplaceChild<Mesh>("ground");
        ground->setRotationAngleX(90);
        ground->data().assign(makePlaneMesh(8, 8));
        ground->setMaterialSource(&material);
        ground->setSize(40, 40, 1);
        material.ambient = 0xFF202020;
        material.specular = 0xFF000000;
        camera->setPosition(glm::vec3(0, -50, 0));
        camera->setRotationAngleX(270);
        sun = view.emplaceChild<Light>("sun");
    }

    LightMaterialSource material{"ground"};
    Mesh* ground = nullptr;
    Light* sun = nullptr;
};

} // namespace

TEST_F(GroundGLTest, UpperLayerIsTheOneSeenFromAboveAndTheSunLightsIt)
{
    sun->setRotationAngleX(270); // shining down
    EXPECT_GT(frame().pixel(kWidth / 2, kHeight / 2).r, 240);
    sun->setRotationAngleX(90); // shining up, at the underside: only the ambient colour is left above
    EXPECT_TRUE(pixelIs(frame(), kWidth / 2, kHeight / 2, {0x20, 0x20, 0x20, 255}));
}

TEST_F(GroundGLTest, SpotLightsTheInsideOfItsConeOnly)
{
    sun->enabled = false;
    auto* spot = view.emplaceChild<Light>("spot");
    spot->lightType = LightType::Spot;
    spot->setPosition(glm::vec3(0, -20, 0));
    spot->setRotationAngleX(270);
    spot->spotCutOff = 10; // a half-angle: 20 * tan(10 deg) = 3.5 units around the centre
    spot->spotExponent = 1;
    const Bitmap picture = frame();
    EXPECT_GT(picture.pixel(kWidth / 2, kHeight / 2).r, 200);
    // 10 units off the centre: about 10 of the 41 units that the view's half-height covers at that distance.
    EXPECT_TRUE(pixelIs(picture, kWidth / 2 + 8, kHeight / 2, {0x20, 0x20, 0x20, 255}));
}

// Each layout of lights has a program of its own: switching between them from frame to frame, and back to one
// already used, must light the ground as the enabled lights say.
TEST_F(GroundGLTest, PictureFollowsTheLightsFromFrameToFrame)
{
    sun->setRotationAngleX(270);
    auto* spot = view.emplaceChild<Light>("spot");
    spot->lightType = LightType::Spot;
    spot->setPosition(glm::vec3(0, -20, 0));
    spot->setRotationAngleX(270);
    spot->spotCutOff = 10;
    auto* lamp = view.emplaceChild<Light>("lamp");
    lamp->lightType = LightType::Point;
    lamp->setPosition(glm::vec3(0, -5, 0));
    constexpr int kCentre = kWidth / 2, kAside = kWidth / 2 + 8, kCorner = 2;
    constexpr int kAmbient = 0x20;
    struct Case {
        const char* lights;
        bool sunOn, spotOn, lampOn;
        int centreAtLeast, asideAtLeast, asideAtMost;
    };
    const Case cases[] = {
        {"sun", true, false, false, 240, 240, 255},
        {"spot", false, true, false, 200, kAmbient - 3, kAmbient + 3},
        {"sun and spot", true, true, false, 240, 240, 255},
        {"none", false, false, false, kAmbient - 3, kAmbient - 3, kAmbient + 3},
        {"point", false, false, true, 240, 60, 250},
        {"sun again", true, false, false, 240, 240, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lights);
        sun->enabled = c.sunOn;
        spot->enabled = c.spotOn;
        lamp->enabled = c.lampOn;
        const Bitmap picture = frame();
        EXPECT_GE(picture.pixel(kCentre, kHeight / 2).r, c.centreAtLeast);
        EXPECT_GE(picture.pixel(kAside, kHeight / 2).r, c.asideAtLeast);
        EXPECT_LE(picture.pixel(kAside, kHeight / 2).r, c.asideAtMost);
        if (c.lampOn) { // a point light close above: the slant darkens the ground away from below it
            EXPECT_LT(picture.pixel(kCorner, kCorner).r, picture.pixel(kAside, kHeight / 2).r);
        }
    }
}

TEST_F(RendererGLTest, ChangedVerticesAreDrawnWhereTheyNowAre)
{
    auto* wave = place<Mesh>({0, 0, 10}, nullptr);
    wave->data().assign(makePlaneMesh(2, 2));
    wave->setMaterialSource(&red);
    wave->stretchToSize = false;
    EXPECT_TRUE(pixelIs(frame(), kWidth / 2, kHeight / 2, kRed));
    for (Vertex& v : wave->data().vertices())
        v.position.x += 3.0f;
    wave->data().markChanged();
    const Bitmap moved = frame();
    EXPECT_TRUE(pixelIs(moved, kWidth / 2, kHeight / 2, kBlue));
    EXPECT_TRUE(pixelIs(moved, kWidth / 2 + 22, kHeight / 2, kRed));
}

TEST_F(RendererGLTest, ImagePlaneShowsItsPictureUprightUnlitAndFollowsItsChanges)
{
    auto* image = place<Image3D>({0, 0, 10}, nullptr);
    image->setSize(8, 6, 0.001f);
    image->bitmap = Bitmap(2, 2);
    image->bitmap.setPixel(0, 0, kRed);
    image->bitmap.setPixel(1, 0, kGreen);
    image->bitmap.setPixel(0, 1, kGreen);
    image->bitmap.setPixel(1, 1, kGreen);
    image->bitmap.markChanged();
    Bitmap picture = frame();
    EXPECT_TRUE(pixelIs(picture, kWidth / 2 - 15, kHeight / 2 - 11, kRed, 8)) << "top left";
    EXPECT_TRUE(pixelIs(picture, kWidth / 2 + 15, kHeight / 2 - 11, kGreen, 8)) << "top right";

    image->bitmap.setPixel(1, 0, kRed);
    image->bitmap.markChanged();
    picture = frame();
    EXPECT_TRUE(pixelIs(picture, kWidth / 2 + 15, kHeight / 2 - 11, kRed, 8));

    image->bitmap = Bitmap();
    EXPECT_TRUE(pixelIs(frame(), kWidth / 2, kHeight / 2, kBlue));
}

TEST_F(RendererGLTest, TextureCacheKeepsOneTexturePerBitmapAndNoneForAnEmptyOne)
{
    Bitmap a(4, 4), b(4, 4), empty;
    render::TextureCache& cache = renderer.textures();
    const unsigned ta = cache.textureFor(a);
    EXPECT_NE(ta, 0u);
    EXPECT_EQ(cache.textureFor(a), ta);
    EXPECT_NE(cache.textureFor(b), ta);
    EXPECT_EQ(cache.textureFor(empty), 0u);
    a.markChanged();
    EXPECT_EQ(cache.textureFor(a), ta);
}

TEST_F(RendererGLTest, TextureFollowsABitmapThatTakesAnothersPixels)
{
    Bitmap shown(1, 1), other(1, 1);
    shown.setPixel(0, 0, kRed);
    other.setPixel(0, 0, kGreen); // the same history as `shown`, so a per-bitmap counter would match
    const unsigned texture = renderer.textures().textureFor(shown);
    shown = other;
    ASSERT_EQ(renderer.textures().textureFor(shown), texture);
    Rgba8 texel;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, &texel);
    EXPECT_EQ(texel, kGreen);
}

TEST_F(RendererGLTest, MeshAssignedAnothersDataIsDrawnWithTheNewData)
{
    auto* mesh = place<Mesh>({0, 0, 10}, nullptr);
    mesh->data().assign(makePlaneMesh(1, 1));
    mesh->setMaterialSource(&red);
    mesh->stretchToSize = false;
    EXPECT_TRUE(pixelIs(frame(), kWidth / 2, kHeight / 2, kRed));
    MeshData moved = makePlaneMesh(1, 1); // the same history as the drawn mesh
    for (Vertex& v : moved.vertices())
        v.position.x += 3.0f;
    mesh->data() = moved;
    EXPECT_TRUE(pixelIs(frame(), kWidth / 2, kHeight / 2, kBlue));
}

namespace {

// The largest framebuffer width and height the GL accepts: its renderbuffer, texture and viewport limits.
std::pair<int, int> largestFramebuffer()
{
    GLint renderbuffer = 0, texture = 0, viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    return {std::min({renderbuffer, texture, viewport[0]}), std::min({renderbuffer, texture, viewport[1]})};
}

std::pair<int, int> levelZeroSize(unsigned texture)
{
    GLint width = 0, height = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    return {width, height};
}

} // namespace

// A side above the GL's largest texture would leave the texture undefined, drawn black: it goes up halved until
// it fits, the bitmap itself unchanged, and nothing is said.
TEST_F(RendererGLTest, TextureWithASideAboveTheLargestGoesUpHalvedToFit)
{
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    for (const auto& [w, h] : {std::pair{largest + 1, 4}, std::pair{4, largest + 1}}) {
        Bitmap bitmap(w, h);
        for (std::size_t i = 0; i < bitmap.byteCount(); i += 4)
            std::memcpy(bitmap.bits() + i, &kGreen, 4);
        bitmap.markChanged();
        ::testing::internal::CaptureStderr();
        const unsigned texture = renderer.textures().textureFor(bitmap);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(levelZeroSize(texture), std::pair(w / 2, h / 2)) << w << " x " << h;
        std::vector<Rgba8> texels(std::size_t(w / 2) * std::size_t(h / 2));
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        EXPECT_EQ(std::count(texels.begin(), texels.end(), kGreen), std::ptrdiff_t(texels.size()));
        EXPECT_EQ(bitmap.width(), w);
        EXPECT_EQ(bitmap.height(), h);
    }
}

// An upload the GL refuses leaves the texture black; it is said on standard error. Here the GL reads the pixels
// from a buffer some other code left bound, far too small for them.
TEST_F(RendererGLTest, AnUploadTheGlRefusesIsReportedOnStandardError)
{
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, buffer);
    glBufferData(GL_PIXEL_UNPACK_BUFFER, 4, nullptr, GL_STATIC_DRAW);
    Bitmap bitmap(8, 8);
    ::testing::internal::CaptureStderr();
    renderer.textures().textureFor(bitmap);
    const std::string said = ::testing::internal::GetCapturedStderr();
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    glDeleteBuffers(1, &buffer);
    EXPECT_NE(said.find("Uploading a texture of 8 x 8 pixels failed (GL error 0x502)."), std::string::npos) << said;
}

// A view larger than the GL can draw (a window widened beyond it) is drawn at the largest size it can, to be shown
// stretched, rather than failing on a framebuffer that cannot be made.
TEST_F(RendererGLTest, AViewLargerThanTheGlCanDrawIsDrawnAtTheLargestSize)
{
    const auto [largestWidth, largestHeight] = largestFramebuffer();
    for (const int samples : {4, 0})
        for (const auto& [w, h] : {std::pair{largestWidth + 1, 4}, std::pair{4, largestHeight + 1}}) {
            SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h) + ", " + std::to_string(samples) + " samples");
            view.multisample = samples;
            unsigned texture = 0;
            EXPECT_NO_THROW(texture = renderer.render(view, w, h));
            const std::pair drawn{std::min(w, largestWidth), std::min(h, largestHeight)};
            EXPECT_EQ(levelZeroSize(texture), drawn);
            const Bitmap picture = view.context->copyToBitmap(drawn.first, drawn.second);
            EXPECT_TRUE(pixelIs(picture, 0, 0, kBlue));
            EXPECT_TRUE(pixelIs(picture, drawn.first - 1, drawn.second - 1, kBlue));
        }
}
