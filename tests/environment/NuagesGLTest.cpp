// The island's clouds, each drawn over the part of its texture that shows, against the same clouds drawn whole.
#include "app/Principale.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DockLayout.h"
#include "support/GLTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using engine::image::Bitmap;
using engine::image::Rgba8;
using engine::scene::Plane;

namespace {

// The form past its first ticks (the walker's camera on, the sky shown) with 250 clouds, held still.
class NuagesGL : public tidewick::testing::GLTest {
protected:
    NuagesGL()
    {
        forme.tbNuages->setValue(250);
        engine::ui::dockLayout(forme);
        image();
        forme.animationClock.reset(0);
        for (int k = 1; k <= 10; ++k)
            forme.animationClock.advance(0.01 * k);
        for (int k = 0; k < 250; ++k)
            forme.AnimerNuages();
        forme.pMer->onRender = nullptr;
    }

    Bitmap image()
    {
        engine::ui::Viewport3D& vue = *forme.viewport;
        const int largeur = int(std::lround(vue.bounds.width)), hauteur = int(std::lround(vue.bounds.height));
        rendu.render(vue, largeur, hauteur);
        return vue.context->copyToBitmap(largeur, hauteur);
    }

    std::vector<Bitmap> tour()
    {
        std::vector<Bitmap> images;
        for (int angle = 0; angle < 360; angle += 90) {
            forme.dmyJoueurOrientation->setRotationAngleY(float(angle));
            images.push_back(image());
        }
        return images;
    }

    TfPrincipale forme{TIDEWICK_SOURCE_DIR "/textures"};
    engine::render::Renderer rendu;
};

// Pixels whose colour differs by more than `ecart` in some channel.
int differents(const Bitmap& a, const Bitmap& b, int ecart)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Rgba8 p = a.pixel(x, y), q = b.pixel(x, y);
            n += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > ecart;
        }
    return n;
}

} // namespace

// Through the mipmap levels that the trim keeps exact the two pictures match to rounding: a moved diagonal of a
// quad and a moved border interpolate the texture coordinates a rounding apart. What is left are far clouds seen
// edge on, a row or two of pixels high, sampled through a level coarse enough to spread a faint alpha over its
// whole picture: up to one in two hundred of the pixels that clouds cover.
TEST_F(NuagesGL, TrimmedCloudsDrawTheWholeCloudsPictureButForFarCloudsSeenEdgeOn)
{
    const std::vector<Bitmap> rognes = tour();
    forme.dmyNuages->setVisible(false);
    const std::vector<Bitmap> sansNuages = tour();
    forme.dmyNuages->setVisible(true);
    for (std::size_t i = 0; i < forme.dmyNuages->childrenCount(); ++i)
        if (auto* nuage = dynamic_cast<Plane*>(forme.dmyNuages->child(i)))
            nuage->showOnly({0.0f, 0.0f}, {1.0f, 1.0f});
    const std::vector<Bitmap> entiers = tour();
    for (std::size_t k = 0; k < entiers.size(); ++k) {
        SCOPED_TRACE(k * 90);
        const int nuageux = differents(entiers[k], sansNuages[k], 0);
        ASSERT_GT(nuageux, 100000) << "clouds should cover much of the view";
        EXPECT_LT(differents(entiers[k], rognes[k], 2), nuageux / 100);
    }
}
