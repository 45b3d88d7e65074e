// The program's icon: every size under assets/icons decodes square at its size, a coloured picture on a rounded
// tile with clear corners, and the window's built-in copy is the 64-pixel file.
#include "assets/ProgramIcon.h"

#include "engine/image/Bitmap.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using engine::image::Bitmap;

const std::string iconFolder = TIDEWICK_SOURCE_DIR "/assets/icons/";

TEST(ProgramIcon, EverySizeIsAColouredTileWithClearCorners)
{
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const std::string name = "tidewick-" + std::to_string(size) + ".png";
        Bitmap icon;
        icon.loadFromFile(iconFolder + name);
        ASSERT_EQ(icon.width(), size) << name;
        ASSERT_EQ(icon.height(), size) << name;
        const int last = size - 1;
        for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
            EXPECT_EQ(icon.pixel(x, y).a, 0) << name << " corner " << x << ", " << y;
        int opaque = 0, reddish = 0, bluish = 0, greenish = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const auto p = icon.pixel(x, y);
                opaque += p.a == 255;
                reddish += p.a == 255 && p.r > p.g + 60 && p.r > p.b + 60;
                bluish += p.a == 255 && p.b > p.r + 40;
                greenish += p.a == 255 && p.g > p.r + 30 && p.g > p.b + 30;
            }
        }
        // The rounded tile covers nearly all the square; sea, island and the lighthouse's red all show.
        EXPECT_GT(opaque, size * size * 3 / 4) << name;
        EXPECT_GT(bluish, size * size / 12) << name;
        EXPECT_GT(greenish, size * size / 50) << name;
        EXPECT_GT(reddish, 0) << name;
    }
}

TEST(ProgramIcon, TheWindowsIconIsThe64PixelFile)
{
    const auto built = tidewick_assets::programIcon("tidewick-64.png");
    std::ifstream in(iconFolder + "tidewick-64.png", std::ios::binary);
    const std::vector<unsigned char> onDisk{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(onDisk.empty());
    EXPECT_EQ(std::vector<unsigned char>(built.begin(), built.end()), onDisk);
    EXPECT_TRUE(tidewick_assets::programIcon("tidewick-32.png").empty());
}

} // namespace
