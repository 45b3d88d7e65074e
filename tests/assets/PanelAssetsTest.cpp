// The panel pictures built into the program: each decodes at its size, the icons carry their shape in
// alpha, and the built-in bytes are the files in assets/panel.
#include "assets/PanelAssets.h"

#include "engine/image/Bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using engine::image::Bitmap;

// Fetches encoded pictures by name with panelAsset, decodes them with Bitmap::loadFromMemory and
// measures the pixels that come out. Icons are judged by counting alpha values, the fill by its
// grey levels, and the last test compares the raw bytes with the source tree without decoding. The
// tests share no state. A new icon needs a row in the table of the first test, and any new picture
// changes the count in the last one.
struct Picture {
    const char* name;
    int size;
};

TEST(PanelAssets, EveryPictureDecodesAtItsSizeWithItsShapeInAlpha)
{
    const Picture icons[] = {{"torch-48.png", 48},    {"torch-72.png", 72},   {"torch-96.png", 96},
                             {"torch-144.png", 144},  {"torch-192.png", 192}, {"camera-48.png", 48},
                             {"camera-72.png", 72},   {"camera-96.png", 96},  {"camera-144.png", 144},
                             {"camera-192.png", 192}, {"cloud-256.png", 256}, {"north-32.png", 32}};
    for (const Picture& icon : icons) {
        const auto bytes = tidewick_assets::panelAsset(icon.name);
        // Fatal on purpose: the checks below need bytes to decode.
        ASSERT_FALSE(bytes.empty()) << icon.name;
        Bitmap b;
        b.loadFromMemory(bytes.data(), bytes.size(), icon.name);
        EXPECT_EQ(b.width(), icon.size) << icon.name;
        EXPECT_EQ(b.height(), icon.size) << icon.name;
        // The tint replaces every colour, so only alpha draws the shape: clear background, solid shape.
        int clear = 0, solid = 0;
        // Pixels are four bytes with alpha last, so index 3 is the first pixel's alpha and steps
        // of 4 visit alpha alone.
        for (std::size_t i = 3; i < b.byteCount(); i += 4) {
            clear += b.bits()[i] == 0;
            solid += b.bits()[i] == 255;
        }
        // For a 48-pixel icon this asks for more than 576 clear and more than 57 solid pixels out
        // of 2304. Half-transparent edge pixels count as neither.
        EXPECT_GT(clear, icon.size * icon.size / 4) << icon.name;
        EXPECT_GT(solid, icon.size * icon.size / 40) << icon.name;
        EXPECT_EQ(b.pixel(0, 0).a, 0) << icon.name;
    }
}

TEST(PanelAssets, PanelFillIsADarkOpaqueGrain)
{
    const auto bytes = tidewick_assets::panelAsset("panel-fill.png");
    Bitmap fill;
    fill.loadFromMemory(bytes.data(), bytes.size(), "panel-fill.png");
    ASSERT_EQ(fill.width(), 338);
    ASSERT_EQ(fill.height(), 225);
    long brightness = 0;
    int darkest = 255, brightest = 0;
    for (int y = 0; y < fill.height(); ++y) {
        for (int x = 0; x < fill.width(); ++x) {
            const auto p = fill.pixel(x, y);
            EXPECT_EQ(p.a, 255);
            const int grey = (p.r + p.g + p.b) / 3;
            brightness += grey;
            darkest = std::min(darkest, grey);
            brightest = std::max(brightest, grey);
        }
    }
    // The sizes were asserted above, so the divisor matches the pixels summed. The division drops
    // the remainder: a mean of 47.9 passes, 48 does not.
    EXPECT_LT(brightness / (338 * 225), 48);
    EXPECT_GT(brightest - darkest, 8) << "no grain";
}

TEST(PanelAssets, UnknownNamesGiveNothing)
{
    EXPECT_TRUE(tidewick_assets::panelAsset("").empty());
    EXPECT_TRUE(tidewick_assets::panelAsset("torch-49.png").empty());
    EXPECT_TRUE(tidewick_assets::panelAsset("panel/torch-48.png").empty());
}

TEST(PanelAssets, BuiltInBytesAreTheFilesOnDisk)
{
    const auto names = tidewick_assets::panelAssetNames();
    // The twelve icons of the first test plus the fill.
    EXPECT_EQ(names.size(), 13u);
    for (std::string_view name : names) {
        std::ifstream in(std::string(TIDEWICK_SOURCE_DIR) + "/assets/panel/" + std::string(name), std::ios::binary);
        // The stream-buffer iterator keeps whitespace bytes that formatted reading would skip. A
        // file that cannot be opened reads as empty and so differs from a built-in picture.
        const std::vector<unsigned char> onDisk{std::istreambuf_iterator<char>(in), {}};
        const auto built = tidewick_assets::panelAsset(name);
        EXPECT_EQ(std::vector<unsigned char>(built.begin(), built.end()), onDisk) << name;
    }
}

} // namespace
