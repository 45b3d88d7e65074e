// A translucent textured plane trimmed to the outline of what its texture shows draws the picture of the whole
// plane.
#include "engine/image/OpaqueBox.h"
#include "engine/render/Context3D.h"
#include "engine/render/Renderer.h"
#include "support/GLTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::scene;
using engine::image::Bitmap;
using engine::image::Rgba8;

namespace {

constexpr int kWidth = 200, kHeight = 150;

// A soft picture like a cloud's: fully transparent around the box, inside it coloured by place and fading to an
// alpha of 1 towards the box's sides, as the cloud textures do.
Bitmap cloudPicture(int size, image::PixelBox box)
{
    Bitmap picture(size, size);
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x) {
            const int inside = std::min({x - box.left, box.right - x, y - box.top, box.bottom - y});
            const auto alpha = std::uint8_t(std::clamp(inside * 32, 1, 255));
            picture.setPixel(x, y, Rgba8{std::uint8_t(4 * x), std::uint8_t(4 * y), 200, alpha});
        }
    return picture;
}

// A round one, fading out over its outer quarter: its outline cuts the corners of the box around it.
Bitmap roundCloudPicture(int size, glm::vec2 centre, float radius)
{
    Bitmap picture(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float inside = radius - glm::length(glm::vec2(float(x), float(y)) - centre);
            const auto alpha = std::uint8_t(std::clamp(inside * 1020.0f / radius, 0.0f, 255.0f));
            picture.setPixel(x, y, Rgba8{std::uint8_t(4 * x), std::uint8_t(4 * y), 200, alpha});
        }
    return picture;
}

struct Difference {
    int largest = 0;
    int pixels = 0;
};

Difference differenceOf(const Bitmap& a, const Bitmap& b)
{
    Difference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Rgba8 p = a.pixel(x, y), q = b.pixel(x, y);
            const int most = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            d.largest = std::max(d.largest, most);
            d.pixels += most > 0;
        }
    return d;
}

// Clouds as the program draws them: lit, two-sided, translucent, without depth writes, under one sun, in front of
// an opaque wall, seen by a camera at the origin looking along +Z (screen up is world -Y).
class TrimmedPlaneGLTest : public tidewick::testing::GLTest {
protected:
    TrimmedPlaneGLTest()
    {
        view.color = 0xFF3060A0;
        view.camera = view.emplaceChild<Camera>("camera");
        view.emplaceChild<Light>("sun")->setRotationAngleX(300);
        offCentre.texture = cloudPicture(64, {30, 34, 61, 60});
        centred.texture = roundCloudPicture(64, {31, 30}, 22);
        wall.ambient = 0xFF404040;
        auto* back = view.emplaceChild<RoundedBox>("wall");
        back->setFrontBackMaterial(&wall);
        back->setShaftMaterial(&wall);
        back->setPosition(glm::vec3(0, 0, 200));
        back->setSize(400, 400, 1);
    }

    struct Cloud {
        bool offCentre;
        glm::vec3 at;
        float size;
        // Angles about X, then Y, then Z, in degrees.
        glm::vec3 turn;
        float opacity;
    };

    void place(const Cloud& cloud)
    {
        auto* c = view.emplaceChild<Plane>();
        c->setMaterialSource(cloud.offCentre ? &offCentre : &centred);
        c->setPosition(cloud.at);
        c->setSize(cloud.size, cloud.size, 0.001f);
        c->setRotationAngleX(cloud.turn.x);
        c->setRotationAngleY(cloud.turn.y);
        c->setRotationAngleZ(cloud.turn.z);
        c->setOpacity(cloud.opacity);
        c->twoSide = true;
        c->zWrite = false;
        clouds.push_back(c);
    }

    Bitmap frame(int samples)
    {
        view.multisample = samples;
        renderer.render(view, kWidth, kHeight);
        return view.context->copyToBitmap(kWidth, kHeight);
    }

    void trimAll()
    {
        for (Plane* c : clouds) {
            const Bitmap& texture = dynamic_cast<const LightMaterialSource*>(c->materialSource())->texture;
            c->showOnlyInside(image::sampledOutline(texture, 4));
        }
    }

    LightMaterialSource offCentre{"off centre"}, centred{"centred"}, wall{"wall"};
    render::Renderer renderer;
    ui::Viewport3D view;
    std::vector<Plane*> clouds;
};

} // namespace

TEST_F(TrimmedPlaneGLTest, TrimmedCloudsDrawTheWholeCloudsPicture)
{
    struct Case {
        std::string name;
        std::vector<Cloud> clouds;
    };
    const Case cases[] = {
        {"face on, overlapping",
         {{false, {-4, 1, 40}, 30, {0, 0, 20}, 0.8f}, {true, {3, -2, 45}, 36, {0, 0, 0}, 0.6f}}},
        // The off-centre clouds' opaque parts lie nearer or farther than their middles, on either side of the
        // other cloud's: they still blend in the order of their whole planes.
        {"tilted, in the order of the whole planes",
         {{true, {0, 0, 40}, 40, {60, 0, 0}, 0.7f},
          {false, {2, 4, 44}, 30, {0, 0, 0}, 0.7f},
          {true, {0, 0, 40}, 40, {-60, 0, 180}, 0.5f}}},
        // Flat in the sky and far away: seen at a grazing angle, through the small mipmap levels.
        {"overhead at a grazing angle",
         {{false, {-30, -20, 150}, 120, {90, 0, 30}, 0.9f},
          {true, {40, -25, 190}, 160, {90, 0, 200}, 0.9f},
          {true, {0, -12, 90}, 80, {90, 0, 0}, 1.0f}}},
    };
    for (const Case& c : cases)
        for (const int samples : {1, 4}) {
            SCOPED_TRACE(c.name + ", " + std::to_string(samples) + " samples");
            for (Plane* p : clouds)
                p->setVisible(false);
            clouds.clear();
            for (const Cloud& cloud : c.clouds)
                place(cloud);
            const Bitmap whole = frame(samples);
            trimAll();
            const Difference d = differenceOf(whole, frame(samples));
            std::printf("%s %d: largest %d pixels %d\n", c.name.c_str(), samples, d.largest, d.pixels);
            EXPECT_LE(d.largest, 1);
        }
}
