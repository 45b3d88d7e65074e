// A view drawn again from the same inputs keeps its last picture. The tests paint a mark over the view's texture
// after a frame: a kept picture still shows the mark, a picture drawn again does not.
#include "engine/render/Renderer.h"
#include "engine/scene/ShapeMeshes.h"
#include "support/GLTest.h"
#include "support/PictureDifference.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace engine;
using namespace engine::scene;
using engine::image::Bitmap;
using engine::image::Rgba8;
using engine::render::Antialiasing;
using engine::render::TerrainDrawing;
using tidewick::testing::largestDifference;

namespace {

constexpr int kWidth = 64, kHeight = 48;
constexpr Rgba8 kMark{255, 0, 255, 255};

// A lit, textured plane under a light, a box of one colour, a mesh of its own and an image plane in front of it, seen by a camera
// at the origin looking along +Z; drawn by a renderer that may keep pictures and by a fresh one for each
// reference, smoothed one way.
class PictureReuseGLTest : public tidewick::testing::GLTest, public ::testing::WithParamInterface<Antialiasing> {
protected:
    PictureReuseGLTest()
    {
        view.color = 0xFF0000FF;
        view.multisample = 4;
        camera = view.emplaceChild<Camera>("camera");
        view.camera = camera;
        lit.texture = Bitmap(2, 2);
        lit.texture.setPixel(1, 1, {40, 200, 90, 255});
        lit.texture.markChanged();
        plane = view.emplaceChild<Plane>("plane");
        plane->setPosition(glm::vec3(0, 0, 14));
        plane->setSize(20, 14, 0.001f);
        plane->setMaterialSource(&lit);
        box = view.emplaceChild<RoundedBox>("box");
        box->setPosition(glm::vec3(2, 0, 10));
        box->setMaterialSource(&colour);
        mesh = view.emplaceChild<Mesh>("mesh");
        mesh->setPosition(glm::vec3(-3, 1, 9));
        mesh->data().assign(makePlaneMesh(2, 2));
        mesh->setMaterialSource(&colour);
        image = view.emplaceChild<Image3D>("image");
        image->setPosition(glm::vec3(-5, -3, 11));
        image->setSize(3, 2, 0.001f);
        image->bitmap = Bitmap(2, 2);
        image->bitmap.setPixel(0, 0, {255, 255, 255, 255});
        image->bitmap.markChanged();
        light = view.emplaceChild<Light>("light");
    }

    // The picture `renderer` gives for the view now.
    Bitmap frame(render::Renderer& r)
    {
        r.render(view, width, kHeight);
        return view.context->copyToBitmap(width, kHeight);
    }

    // Paints the mark over the whole picture the renderer last gave.
    void markPicture()
    {
        const unsigned texture = renderer.render(view, width, kHeight);
        const std::vector<Rgba8> mark(std::size_t(width) * kHeight, kMark);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, mark.data());
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    // A picture of the mark alone.
    Bitmap marked() const
    {
        Bitmap picture(width, kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < width; ++x)
                picture.setPixel(x, y, kMark);
        return picture;
    }

    // What a renderer that never saw the view draws for it now.
    Bitmap reference()
    {
        render::Renderer fresh(TerrainDrawing::MorphingLevelOfDetail, GetParam());
        return frame(fresh);
    }

    render::Renderer renderer{TerrainDrawing::MorphingLevelOfDetail, GetParam()};
    ui::Viewport3D view;
    int width = kWidth;
    Camera* camera = nullptr;
    LightMaterialSource lit{"lit"};
    ColorMaterialSource colour{"colour", 0xFFFF0000};
    Plane* plane = nullptr;
    RoundedBox* box = nullptr;
    Mesh* mesh = nullptr;
    Image3D* image = nullptr;
    Light* light = nullptr;
};

} // namespace

TEST_P(PictureReuseGLTest, TheSameInputsKeepThePictureAndEveryChangeOfThemDrawsItAgain)
{
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"the camera moves", [&] { camera->setPositionX(0.5f); }},
        {"the camera turns", [&] { camera->setRotationAngleY(3); }},
        {"the camera's angle of view", [&] { camera->angleOfView = 50; }},
        {"an object moves", [&] { box->setPositionY(1); }},
        {"an object turns", [&] { box->setRotationAngleZ(20); }},
        {"an object is hidden", [&] { mesh->setVisible(false); }},
        {"an object's opacity", [&] { plane->setOpacity(0.5f); }},
        {"a translucent object's opacity", [&] { plane->setOpacity(0.3f); }},
        {"a translucent object's depth writes", [&] { plane->zWrite = false; }},
        {"an object's faces both drawn", [&] { plane->twoSide = true; }},
        {"an object's material",
         [&] {
             mesh->setVisible(true);
             mesh->setMaterialSource(&lit);
         }},
        {"a colour material's colour", [&] { colour.color = 0xFF00FF00; }},
        {"a lit material's diffuse colour", [&] { lit.diffuse = 0xFF808080; }},
        {"a lit material's specular colour", [&] { lit.specular = 0xFFFFFFFF; }},
        {"a texture's pixels",
         [&] {
             lit.texture.setPixel(0, 0, {250, 250, 0, 255});
             lit.texture.markChanged();
         }},
        {"a mesh's vertices",
         [&] {
             mesh->data().vertices()[0].position.x -= 0.5f;
             mesh->data().markChanged();
         }},
        {"an image plane's picture",
         [&] {
             image->bitmap.setPixel(1, 1, {0, 255, 255, 255});
             image->bitmap.markChanged();
         }},
        {"a light's colour", [&] { light->color = 0xFF806040; }},
        {"a light turns", [&] { light->setRotationAngleY(30); }},
        {"a light switched off", [&] { light->enabled = false; }},
        {"the background", [&] { view.color = 0xFF00FF00; }},
        {"the view's size", [&] { width = kWidth - 8; }},
        {"the smoothing asked for", [&] { view.multisample = 1; }},
    };
    frame(renderer);
    markPicture();
    EXPECT_EQ(largestDifference(frame(renderer), marked()), 0) << "nothing changed";
    for (const Change& change : changes) {
        frame(renderer);
        markPicture();
        change.make();
        const Bitmap picture = frame(renderer);
        EXPECT_EQ(largestDifference(picture, reference()), 0) << change.what;
    }
}

// A render handler may draw anything, and a terrain's triangles change as its level of detail is built: their
// views are drawn every frame.
TEST_P(PictureReuseGLTest, AViewWithARenderHandlerOrATerrainIsDrawnEveryFrame)
{
    const std::function<void()> makes[] = {
        [&] { box->onRender = [](Object3D&, render::Context3D&) {}; },
        [&] {
            box->onRender = nullptr;
            mesh->data().setTerrain(true);
        },
    };
    for (const std::function<void()>& make : makes) {
        make();
        frame(renderer);
        markPicture();
        EXPECT_EQ(largestDifference(frame(renderer), reference()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(BothWaysOfSmoothing, PictureReuseGLTest,
                         ::testing::Values(Antialiasing::EdgeFilter, Antialiasing::Multisample),
                         [](const ::testing::TestParamInfo<Antialiasing>& param) {
                             return param.param == Antialiasing::EdgeFilter ? "EdgeFilter" : "Multisample";
                         });
