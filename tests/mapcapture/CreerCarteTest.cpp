// The minimap's snapshot: the main view's last picture at the view's rounded size becomes the minimap picture,
// and the main view switches to the walker's eye with the sky and the sun shown and the sky turning again.
#include "app/Principale.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A picture whose every pixel tells its place, and the size last asked for.
class ImageReperee : public engine::ui::FrameSource {
public:
    engine::image::Bitmap copyToBitmap(int width, int height) const override
    {
        largeur = width;
        hauteur = height;
        return reperee(width, height);
    }
    static engine::image::Bitmap reperee(int width, int height)
    {
        engine::image::Bitmap b(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                b.setPixel(x, y, {std::uint8_t(x), std::uint8_t(y), std::uint8_t(x >> 8 | (y >> 8) << 4), 255});
        return b;
    }
    mutable int largeur = -1, hauteur = -1;
};

} // namespace

TEST(CreerCarte, SnapshotOfTheRoundedViewBecomesTheMinimapPicture)
{
    const struct {
        float largeur, hauteur;
        int l, h;
    } cas[] = {{800, 480, 800, 480},
               {800.5f, 480.5f, 800, 480},
               {801.5f, 479.5f, 802, 480},
               {1023.4f, 600.6f, 1023, 601},
               {2.5f, 3.5f, 2, 4}};
    for (const auto& c : cas) {
        TfPrincipale form(TIDEWICK_SOURCE_DIR "/textures");
        ImageReperee image;
        form.viewport->context = &image;
        form.viewport->bounds = {0, 0, c.largeur, c.hauteur};
        const std::uint64_t version = form.imgCarte->bitmap.version();
        form.CreerCarte();
        EXPECT_EQ(image.largeur, c.l) << c.largeur;
        EXPECT_EQ(image.hauteur, c.h) << c.hauteur;
        const engine::image::Bitmap attendue = ImageReperee::reperee(c.l, c.h);
        ASSERT_EQ(form.imgCarte->bitmap.width(), c.l);
        ASSERT_EQ(form.imgCarte->bitmap.height(), c.h);
        EXPECT_EQ(std::memcmp(form.imgCarte->bitmap.bits(), attendue.bits(), attendue.byteCount()), 0);
        EXPECT_NE(form.imgCarte->bitmap.version(), version) << "the minimap must upload the new picture";
        // The picture plane keeps its size whatever the snapshot's.
        EXPECT_EQ(form.imgCarte->size().x, 978.0f);
        EXPECT_EQ(form.imgCarte->size().y, 550.0f);
        form.viewport->context = nullptr;
    }
}

TEST(CreerCarte, SwitchesToTheWalkersEyeAndShowsTheSkyAndTheSun)
{
    TfPrincipale form(TIDEWICK_SOURCE_DIR "/textures");
    ImageReperee image;
    form.viewport->context = &image;
    form.viewport->bounds = {0, 0, 800, 480};
    form.dmySoleil->setVisible(false);
    form.sSoleil->setVisible(false);
    form.faniCiel->processTick(0, 0.01);
    ASSERT_FALSE(form.faniCiel->running()) << "the hidden sky's animation stops at its first frame";
    ASSERT_EQ(form.viewport->camera, form.Camera3);

    form.CreerCarte();
    EXPECT_EQ(form.viewport->camera, form.Camera1);
    EXPECT_TRUE(form.sCiel->visible());
    EXPECT_TRUE(form.sSoleil->visible());
    EXPECT_TRUE(form.dmySoleil->visible());
    EXPECT_TRUE(form.faniCiel->running());
    EXPECT_EQ(form.faniCiel->currentTime(), 0.0);
    form.faniCiel->processTick(0, 60);
    EXPECT_FLOAT_EQ(form.sCiel->rotationAngle().z, 270) << "the sky turns again, from 360 down";
    // The minimap's own view is not touched: the map keeps its orientation.
    EXPECT_EQ(form.viewportCarte->camera, form.Camera2);
    form.viewport->context = nullptr;
}
