// The committed heightmap carries the scene: read as the terrain reads it, the ground lies under every
// building, landmark and tree, the lake basin holds its water and the sea around the island is open.
#include "engine/image/Bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::image::Bitmap;

// The ground as drawn: blur radius 8, h = ((R+G+B)/255) * 512/25, drawn height h * 50 / hmax - 25.
class DrawnHeights {
public:
    explicit DrawnHeights(Bitmap map) : size_(map.width())
    {
        engine::image::stackBlur(map, 8);
        heights_.resize(static_cast<std::size_t>(size_ * size_));
        for (int row = 0; row < size_; ++row) {
            for (int col = 0; col < size_; ++col) {
                const auto p = map.pixel(col, row);
                const double h = ((p.r + p.g + p.b) / 255.0) * 512 / 25;
                heights_[static_cast<std::size_t>(row * size_ + col)] = h;
                hmin_ = std::min(hmin_, h);
                hmax_ = std::max(hmax_, h);
            }
        }
    }
    double hmin() const { return hmin_; }
    double hmax() const { return hmax_; }
    // Bilinear between grid points, at x = column - 256, y = row - 256.
    double at(double x, double y) const
    {
        const double fx = x + 256, fy = y + 256;
        const int c = static_cast<int>(std::floor(fx)), r = static_cast<int>(std::floor(fy));
        const double tx = fx - c, ty = fy - r;
        const double top = grid(c, r) * (1 - tx) + grid(c + 1, r) * tx;
        const double bottom = grid(c, r + 1) * (1 - tx) + grid(c + 1, r + 1) * tx;
        return (top * (1 - ty) + bottom * ty) * 50 / hmax_ - 25;
    }

private:
    double grid(int c, int r) const
    {
        return heights_[static_cast<std::size_t>(std::clamp(r, 0, size_ - 1) * size_ + std::clamp(c, 0, size_ - 1))];
    }
    int size_;
    std::vector<double> heights_;
    double hmin_ = 1e9, hmax_ = 0;
};

class Heightmap : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Bitmap map;
        map.loadFromFile(std::string(TIDEWICK_SOURCE_DIR) + "/textures/heightmap.jpg");
        ASSERT_EQ(map.width(), 512);
        ASSERT_EQ(map.height(), 512);
        ground_ = new DrawnHeights(std::move(map));
    }
    static void TearDownTestSuite()
    {
        delete ground_;
        ground_ = nullptr;
    }
    static const DrawnHeights& ground() { return *ground_; }

private:
    static inline DrawnHeights* ground_ = nullptr;
};

constexpr double kSeaLevel = -22;

struct Standing {
    const char* what;
    double x, y, z, height;
};

TEST_F(Heightmap, OpenSeaIsBlackSoTheDrawnScaleStartsAtZero)
{
    EXPECT_EQ(ground().hmin(), 0.0);
    for (const auto& [x, y] : {std::pair{-255.0, -255.0},
                               {255.0, 255.0},
                               {-255.0, 255.0},
                               {255.0, -255.0},
                               {0.0, -250.0},
                               {0.0, 250.0},
                               {-250.0, 0.0},
                               {250.0, 0.0}}) {
        EXPECT_DOUBLE_EQ(ground().at(x, y), -25.0) << "at (" << x << ", " << y << ")";
    }
}

// Every building and landmark: the ground under the centre of its base lies between one unit below the
// base (it does not float) and half its height above it (it is not buried), and above the sea.
TEST_F(Heightmap, ObjectsStandOnTheGround)
{
    const Standing objects[] = {
        {"building 1", 170, 110, -15, 12},   {"building 2", 210, 140, -17, 6},    {"building 3", 215, 130, -15, 8},
        {"building 4", 220, 120, -11, 20},   {"building 5", 219, 140, -17, 6},    {"building 6", 200, 110, -11, 20},
        {"building 7", 200, 120, -17, 8},    {"building 8", 190, 140, -17, 6},    {"building 9", 170, 150, -10, 20},
        {"building 10", 190, 130, -15, 8},   {"building 11", 170, 140, -8, 20},   {"building 12", 170, 175, -11, 20},
        {"building 13", 170, 160, -15, 8},   {"building 14", -165, 200, -15, 20}, {"building 15", -155, 205, -15, 8},
        {"building 16", -150, 190, -12, 6},  {"building 17", -165, -62, -14, 9},  {"building 18", -160, -62, -14, 9},
        {"building 19", -155, -62, -14, 9},  {"building 20", -150, -62, -13, 9},  {"building 21", -145, -62, -12, 9},
        {"building 22", -155, -45, -16, 6},  {"building 23", -160, -50, -15, 20}, {"building 24", -155, -55, -15, 20},
        {"building 25", -135, -45, -15, 20}, {"building 26", -145, -50, -15, 20}, {"building model", 180, 100, -15, 10},
        {"lighthouse", 150, -195, -14, 12},  {"turbine mast", 7, -145, 23.5, 3},  {"flagpole", 7, 28, 29, 10},
    };
    for (const Standing& o : objects) {
        const double base = o.z - o.height / 2;
        const double z = ground().at(o.x, o.y);
        EXPECT_GE(z, base - 1) << o.what << " floats";
        EXPECT_LE(z, base + o.height / 2) << o.what << " is buried";
        EXPECT_GT(z, kSeaLevel) << o.what << " stands in the sea";
    }
}

// A tree's foot is 1.9 below its centre and must touch the ground within half a unit.
TEST_F(Heightmap, TreesHaveTheirFootOnTheGround)
{
    const Standing trees[] = {{"tree 1", -25, 18, 19.5, 0},    {"tree 2", -25, 22, 19.9, 0},
                              {"tree 3", -24, 25, 19.3, 0},    {"tree 4", -15, 23, 17.5, 0},
                              {"tree 5", -19, 28, 17.4, 0},    {"tree 6", -25, 33, 18.5, 0},
                              {"tree model", -20, 20, 18.5, 0}};
    for (const Standing& t : trees) {
        EXPECT_NEAR(ground().at(t.x, t.y), t.z - 1.9, 0.5) << t.what;
    }
}

// The lake plane (level 5, 35 x 35 around (-40, 41)) shows where the basin dips below it and nowhere
// near its edges, where the rim rises above it.
TEST_F(Heightmap, LakeBasinHoldsTheWaterPlane)
{
    EXPECT_LT(ground().at(-43, 44), 5.0);
    for (const auto& [x, y] : {std::pair{-56.0, 41.0}, {-24.0, 41.0}, {-40.0, 25.0}, {-40.0, 57.0}}) {
        EXPECT_GT(ground().at(x, y), 5.0) << "rim at (" << x << ", " << y << ")";
    }
}

// The spine is the high ground: its top sets the drawn scale and stays under the flagpole's top.
TEST_F(Heightmap, SpineCarriesTheHighestGround)
{
    EXPECT_NEAR(ground().at(7, -60), 25.0, 0.5);
    EXPECT_GT(ground().at(7, -100), ground().at(100, -100) + 20);
}

} // namespace
