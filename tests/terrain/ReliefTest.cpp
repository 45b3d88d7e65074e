// The relief sculpted from a heightmap: the plane's layout, the height of a pixel, both layers lifted alike,
// the blur reaching past the part read, the face normals, and the pictures that cannot make a ground.
#include "terrain/Relief.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using engine::image::Bitmap;
using engine::image::Rgba8;
using engine::scene::Vertex;

namespace {

const std::string fichier = "./textures/heightmap.jpg";

Bitmap uni(int largeur, int hauteur, std::uint8_t gris)
{
    Bitmap b(largeur, hauteur);
    for (int y = 0; y < hauteur; ++y)
        for (int x = 0; x < largeur; ++x)
            b.setPixel(x, y, {gris, gris, gris, 255});
    return b;
}

std::string messageDe(const Bitmap& b, int n)
{
    try {
        terrain::sculpterRelief(b, n, fichier);
    } catch (const terrain::EInvalidHeightmap& e) {
        return e.what();
    }
    return "no EInvalidHeightmap";
}

} // namespace

TEST(Relief, TwoByTwoPlaneKeepsTheTwoLayerLayout)
{
    const terrain::Relief relief = terrain::sculpterRelief(uni(3, 3, 200), 2, fichier);
    const std::vector<Vertex>& v = relief.maillage.vertices();
    ASSERT_EQ(v.size(), 18u);
    const float cote[] = {-0.5f, 0.0f, 0.5f};
    const float texture[] = {0.0f, 0.5f, 1.0f};
    for (int couche = 0; couche < 2; ++couche)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const Vertex& s = v[std::size_t(couche * 9 + i * 3 + j)];
                SCOPED_TRACE("layer " + std::to_string(couche) + " row " + std::to_string(i) + " column " +
                             std::to_string(j));
                EXPECT_EQ(s.position.x, cote[j]);
                EXPECT_EQ(s.position.y, cote[i]);
                EXPECT_EQ(s.texCoord.x, texture[j]);
                EXPECT_EQ(s.texCoord.y, texture[i]);
            }
    const std::vector<std::uint32_t> attendus = {
        0, 1,  3,  3,  1,  4,  1,  2,  4,  4,  2,  5,  3,  4,  6,  6,  4,  7,  4,  5,  7,  7,  5,  8,
        9, 12, 10, 12, 13, 10, 10, 13, 11, 13, 14, 11, 12, 15, 13, 15, 16, 13, 13, 16, 14, 16, 17, 14,
    };
    EXPECT_EQ(relief.maillage.indices(), attendus);
}

// An even picture stays even under the blur, so every grid point takes the height of that grey.
TEST(Relief, HeightOfAGreyIsThreeGTimes512Over6375)
{
    struct Cas {
        std::uint8_t gris;
        float hauteur;
    };
    for (const Cas& c : {Cas{1, 0.24094118f}, Cas{100, 24.094118f}, Cas{128, 30.840471f}, Cas{255, 61.44f}}) {
        const terrain::Relief relief = terrain::sculpterRelief(uni(4, 4, c.gris), 3, fichier);
        for (const Vertex& s : relief.maillage.vertices())
            ASSERT_FLOAT_EQ(s.position.z, c.hauteur) << "grey " << int(c.gris);
        EXPECT_FLOAT_EQ(relief.moinsHauteurMax, -c.hauteur);
        EXPECT_FLOAT_EQ(float(3.0 * c.gris * 512 / 6375), c.hauteur);
    }
}

TEST(Relief, PixelHeightSumsTheThreeColoursAndIgnoresAlpha)
{
    EXPECT_EQ(terrain::hauteurPixel({0, 0, 0, 255}), 0.0f);
    EXPECT_EQ(terrain::hauteurPixel({255, 255, 255, 0}), 61.44f);
    EXPECT_EQ(terrain::hauteurPixel({255, 0, 0, 255}), terrain::hauteurPixel({0, 0, 255, 7}));
    // ((10 + 20 + 30) / 255) * 512 / 25, worked in double and stored as float.
    EXPECT_EQ(terrain::hauteurPixel({10, 20, 30, 99}), static_cast<float>(60.0 / 255.0 * 512.0 / 25.0));
}

// The left columns are white and the rest black: heights vary along the columns, so a reading of pixel (row,
// column) in place of (column, row) shows, and the two layers of a grid point always agree.
TEST(Relief, GridPointTakesThePixelAtItsColumnAndRowInBothLayers)
{
    Bitmap b(48, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 48; ++x)
            b.setPixel(x, y, x < 20 ? Rgba8{255, 255, 255, 255} : Rgba8{0, 0, 0, 255});
    const int n = 39;
    const std::size_t points = 40 * 40;
    const terrain::Relief relief = terrain::sculpterRelief(b, n, fichier);
    const std::vector<Vertex>& v = relief.maillage.vertices();
    ASSERT_EQ(v.size(), 2 * points);
    for (std::size_t k = 0; k < points; ++k)
        ASSERT_EQ(v[k].position.z, v[k + points].position.z) << "grid point " << k;
    for (int rangee : {0, 17, 39}) {
        // A 17 x 17 neighbourhood all white gives full height, all black gives none.
        EXPECT_EQ(v[std::size_t(rangee * 40 + 11)].position.z, 61.44f) << "row " << rangee;
        EXPECT_EQ(v[std::size_t(rangee * 40 + 28)].position.z, 0.0f) << "row " << rangee;
        EXPECT_GT(v[std::size_t(rangee * 40 + 19)].position.z, v[std::size_t(rangee * 40 + 20)].position.z);
    }
    EXPECT_EQ(relief.moinsHauteurMax, -61.44f);
}

// Only the top-left (n+1) x (n+1) pixels are read, but the blur runs over the whole picture first: white
// columns 41 to 47, out of the part read, lift column 39 by weights 7 + 6 + ... + 1 = 28 of 81.
TEST(Relief, BlurOverTheWholePictureShapesTheBorderHeights)
{
    Bitmap b(48, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            b.setPixel(x, y, x >= 41 ? Rgba8{255, 255, 255, 255} : Rgba8{0, 0, 0, 255});
    const terrain::Relief relief = terrain::sculpterRelief(b, 39, fichier);
    const std::vector<Vertex>& v = relief.maillage.vertices();
    const std::uint8_t flou = 28 * 255 / 81; // 88 on every colour
    for (int rangee = 0; rangee < 40; ++rangee) {
        EXPECT_EQ(v[std::size_t(rangee * 40 + 39)].position.z, terrain::hauteurPixel({flou, flou, flou, 255}));
        EXPECT_EQ(v[std::size_t(rangee * 40 + 30)].position.z, 0.0f);
    }
}

// Every face normal is (B - A) x (B - C) of its triangle in index order, written to its three corners: a
// vertex shared by several triangles keeps the normal of the last one, with no averaging.
TEST(Relief, SharedVertexKeepsTheNormalOfTheLastTriangleThatUsesIt)
{
    Bitmap b = uni(2, 2, 0);
    b.setPixel(1, 1, {255, 255, 255, 255});
    const terrain::Relief relief = terrain::sculpterRelief(b, 1, fichier);
    const std::vector<Vertex>& v = relief.maillage.vertices();
    ASSERT_EQ(v.size(), 8u);
    auto normale = [&v](std::size_t a, std::size_t bb, std::size_t c) {
        return glm::normalize(glm::cross(v[bb].position - v[a].position, v[bb].position - v[c].position));
    };
    // Front triangles (0, 1, 2) then (2, 1, 3); back triangles (4, 6, 5) then (6, 7, 5).
    const glm::vec3 premier = normale(0, 1, 2), second = normale(2, 1, 3);
    const glm::vec3 dosPremier = normale(4, 6, 5), dosSecond = normale(6, 7, 5);
    ASSERT_GT(glm::length(premier - second), 1e-3f) << "the two triangles must not be coplanar";
    const struct {
        std::size_t sommet;
        glm::vec3 attendue;
    } cas[] = {{0, premier},    {1, second},    {2, second},    {3, second},
               {4, dosPremier}, {5, dosSecond}, {6, dosSecond}, {7, dosSecond}};
    for (const auto& c : cas) {
        EXPECT_NEAR(v[c.sommet].normal.x, c.attendue.x, 1e-6f) << "vertex " << c.sommet;
        EXPECT_NEAR(v[c.sommet].normal.y, c.attendue.y, 1e-6f) << "vertex " << c.sommet;
        EXPECT_NEAR(v[c.sommet].normal.z, c.attendue.z, 1e-6f) << "vertex " << c.sommet;
    }
    // The front faces look down their -Z side as the flat plane did, the back faces the other way.
    EXPECT_LT(v[0].normal.z, 0.0f);
    EXPECT_GT(v[4].normal.z, 0.0f);
}

TEST(Relief, PictureTooSmallForTheGridIsRefusedWithItsSize)
{
    EXPECT_EQ(messageDe(uni(300, 512, 255), 511),
              "Invalid heightmap (./textures/heightmap.jpg): 300 x 512 pixels, at least 512 x 512 needed.");
    EXPECT_EQ(messageDe(uni(512, 300, 255), 511),
              "Invalid heightmap (./textures/heightmap.jpg): 512 x 300 pixels, at least 512 x 512 needed.");
    EXPECT_EQ(messageDe(uni(2, 3, 255), 2),
              "Invalid heightmap (./textures/heightmap.jpg): 2 x 3 pixels, at least 3 x 3 needed.");
    EXPECT_EQ(messageDe(Bitmap(), 1),
              "Invalid heightmap (./textures/heightmap.jpg): 0 x 0 pixels, at least 2 x 2 needed.");
    EXPECT_EQ(messageDe(uni(3, 3, 255), 2), "no EInvalidHeightmap");
}

// Black wherever it is read once blurred: no greatest height to scale the ground by. A white patch far out of
// the part read and out of the blur's reach changes nothing; one within reach lifts the border and is enough.
TEST(Relief, PictureBlackEverywhereItIsReadIsRefused)
{
    const std::string noir = "Invalid heightmap (./textures/heightmap.jpg): black everywhere in its top-left 4 x 4 "
                             "pixels once blurred, so the ground has no height to scale.";
    EXPECT_EQ(messageDe(uni(4, 4, 0), 3), noir);
    Bitmap loin = uni(40, 40, 0);
    loin.setPixel(39, 39, {255, 255, 255, 255});
    EXPECT_EQ(messageDe(loin, 3), noir);
    Bitmap proche = uni(40, 40, 0);
    for (int y = 0; y < 40; ++y)
        for (int x = 8; x < 40; ++x)
            proche.setPixel(x, y, {255, 255, 255, 255});
    EXPECT_EQ(messageDe(proche, 3), "no EInvalidHeightmap");
}
