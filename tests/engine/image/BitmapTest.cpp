// Bitmap files: PNG round trip, JPEG decoding, the loading errors and crash-safe saving.
#include "engine/image/Bitmap.h"

#include "engine/core/Errors.h"

#include <stb_image_write.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::image::Bitmap;
using engine::image::Rgba8;

// Runs Bitmap's loading, saving and pixel access against real files and bytes built in memory. The
// fixture gives a test its own temporary folder, with helpers to write, read and list files there;
// tests that need no folder use plain TEST. Free functions build the inputs: a gradient for
// lossless comparison, a flat JPEG, and a bare PNG header. Failure tests check the exact error
// text and then what was left untouched, either the bitmap's content or the folder's entries, so a
// stray temporary file makes them fail.
class BitmapFiles : public testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name keep parallel runs apart; the removal below clears what an
        // earlier run with the same id may have left.
        dir_ = fs::temp_directory_path() / ("tidewick-bitmap-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        // Applies to this folder alone, not to what is inside. A read-only subfolder can still be
        // removed when empty, since that needs write access to its parent only.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    void writeFile(const std::string& name, const std::vector<unsigned char>& bytes) const
    {
        std::ofstream out(path(name), std::ios::binary);
        // The stream closes when the method returns, so the bytes are on file before a test loads
        // them.
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::vector<unsigned char> readFile(const std::string& name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        // A file that cannot be opened gives an empty vector, not an error.
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::vector<std::string> entries(const fs::path& where) const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(where)) {
            names.push_back(e.path().filename().string());
        }
        // Directory order is unspecified, so the names are sorted to compare with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

// Both sides must be at least 2, because the colour ramps divide by w - 1 and h - 1.
Bitmap gradient(int w, int h)
{
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Red follows x, green follows y, and alpha takes many values between clear and
            // opaque, so swapped axes, swapped channels or colours multiplied by alpha would show.
            // In a 5 x 4 picture, pixel (1, 0) is red 255 / 4 = 63, green 0, alpha 37.
            b.setPixel(x, y,
                       {static_cast<std::uint8_t>(x * 255 / (w - 1)), static_cast<std::uint8_t>(y * 255 / (h - 1)), 90,
                        static_cast<std::uint8_t>((x * 37 + y * 11) % 256)});
        }
    }
    return b;
}

// JPEG has no alpha, so only three channels are passed and the colour's alpha is ignored.
std::vector<unsigned char> jpegOf(int w, int h, Rgba8 colour)
{
    std::vector<unsigned char> rgb;
    for (int i = 0; i < w * h; ++i) {
        rgb.insert(rgb.end(), {colour.r, colour.g, colour.b});
    }
    std::vector<unsigned char> out;
    // The encoder may deliver its output in several pieces, so the callback appends to the vector
    // passed as context.
    stbi_write_jpg_to_func(
        [](void* ctx, void* data, int size) {
            auto* v = static_cast<std::vector<unsigned char>*>(ctx);
            v->insert(v->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
        },
        &out, w, h, 3, rgb.data(), 95);
    return out;
}

std::vector<std::uint8_t> bytesOf(const Bitmap& b)
{
    return {b.bits(), b.bits() + b.byteCount()};
}

TEST(Bitmap, NewPictureIsTransparentAndPixelsAreRangeChecked)
{
    Bitmap b(3, 2);
    EXPECT_EQ(b.width(), 3);
    EXPECT_EQ(b.height(), 2);
    EXPECT_EQ(b.byteCount(), 3u * 2 * 4);
    EXPECT_EQ(b.pixel(2, 1), (Rgba8{0, 0, 0, 0}));
    const auto version = b.version();
    b.setPixel(2, 1, {1, 2, 3, 4});
    EXPECT_EQ(b.pixel(2, 1), (Rgba8{1, 2, 3, 4}));
    // Rows follow one another without padding, four bytes a pixel: (1 * 3 + 2) * 4 + 3 = 23, the
    // last of the 24 bytes.
    EXPECT_EQ(b.bits()[(1 * 3 + 2) * 4 + 3], 4);
    // The version grows when pixels change, which lets a holder of the picture notice it; the
    // failed loads below must leave it alone.
    EXPECT_GT(b.version(), version);
    // Valid columns are 0 to width - 1, so the width itself is already out of range.
    EXPECT_THROW(b.pixel(3, 0), engine::EArgumentOutOfRangeException);
    EXPECT_THROW(b.setPixel(0, -1, {}), engine::EArgumentOutOfRangeException);
    // One side of zero is enough to make a picture empty, whatever the other.
    EXPECT_TRUE(Bitmap(0, 5).isEmpty());
}

TEST_F(BitmapFiles, PngRoundTripKeepsEveryChannel)
{
    const Bitmap original = gradient(37, 21);
    original.saveToFile(path("round.png"));
    Bitmap loaded;
    const auto version = loaded.version();
    loaded.loadFromFile(path("round.png"));
    EXPECT_EQ(loaded.width(), 37);
    EXPECT_EQ(loaded.height(), 21);
    EXPECT_EQ(bytesOf(loaded), bytesOf(original));
    EXPECT_GT(loaded.version(), version);
    // Nothing but the saved file may remain, so a temporary left by a successful save fails here.
    EXPECT_EQ(entries(dir_), std::vector<std::string>{"round.png"});
}

TEST_F(BitmapFiles, SavingReplacesAnExistingFile)
{
    gradient(8, 8).saveToFile(path("same.png"));
    // Smaller than the picture it replaces, so remains of the old file would show in the size or
    // the bytes.
    Bitmap small(2, 3);
    small.setPixel(1, 2, {9, 8, 7, 6});
    small.saveToFile(path("same.png"));
    Bitmap loaded;
    loaded.loadFromFile(path("same.png"));
    EXPECT_EQ(bytesOf(loaded), bytesOf(small));
    EXPECT_EQ(entries(dir_), std::vector<std::string>{"same.png"});
}

TEST_F(BitmapFiles, JpegDecodesToOpaqueRgba)
{
    writeFile("flat.jpg", jpegOf(16, 8, {200, 40, 90, 255}));
    Bitmap loaded;
    loaded.loadFromFile(path("flat.jpg"));
    ASSERT_EQ(loaded.width(), 16);
    ASSERT_EQ(loaded.height(), 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            const Rgba8 p = loaded.pixel(x, y);
            // JPEG is lossy, so colours get a tolerance; alpha is set by the decoder and must be
            // exact.
            EXPECT_NEAR(p.r, 200, 3);
            EXPECT_NEAR(p.g, 40, 3);
            EXPECT_NEAR(p.b, 90, 3);
            EXPECT_EQ(p.a, 255);
        }
    }
}

TEST_F(BitmapFiles, LoadFromMemoryNamesTheAssetInItsError)
{
    const auto jpeg = jpegOf(4, 4, {10, 20, 30, 255});
    Bitmap b;
    // JPEG bytes under a .png name: the content decides the format, and the name serves the error
    // message only.
    b.loadFromMemory(jpeg.data(), jpeg.size(), "icon.png");
    EXPECT_EQ(b.width(), 4);
    try {
        b.loadFromMemory(jpeg.data(), 10, "icon.png");
        FAIL() << "a cut JPEG loaded";
    } catch (const engine::EBitmapLoadingFailed& e) {
        EXPECT_STREQ(e.what(), "Loading bitmap failed (icon.png).");
    }
    // Still the width from the first load, as the failed one must not clear the bitmap.
    EXPECT_EQ(b.width(), 4);
}

// Every way a file can fail to be a picture gives the same error, naming the path as given, and leaves
// the bitmap as it was.
TEST_F(BitmapFiles, UnreadableFilesRaiseLoadingFailedAndChangeNothing)
{
    const Bitmap before = gradient(5, 4);
    before.saveToFile(path("good.png"));
    const auto png = readFile("good.png");
    const auto jpeg = jpegOf(32, 32, {1, 2, 3, 255});
    std::vector<unsigned char> noise(4096);
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 rng(5);
    for (auto& b : noise) {
        b = static_cast<unsigned char>(rng());
    }
    writeFile("empty.png", {});
    writeFile("cut.png", {png.begin(), png.begin() + static_cast<long>(png.size() / 2)});
    writeFile("cut.jpg", {jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2)});
    writeFile("noise.jpg", noise);
    // The first 8 bytes of a PNG are its signature, so this file is recognisable but holds no
    // chunk at all.
    writeFile("header-only.png", {png.begin(), png.begin() + 8});
    fs::create_directory(path("folder.png"));
    // No one writes to it: opening it to read would wait for good.
    ASSERT_EQ(::mkfifo(path("fifo.png").c_str(), 0644), 0);

    for (const std::string name :
         {"missing.png", "folder.png", "fifo.png", "empty.png", "cut.png", "cut.jpg", "noise.jpg", "header-only.png"}) {
        Bitmap bitmap;
        // Starts from a real picture each time, so a loader that cleared or half filled the bitmap
        // before failing would be caught.
        bitmap.loadFromFile(path("good.png"));
        const auto version = bitmap.version();
        try {
            bitmap.loadFromFile(path(name));
            ADD_FAILURE() << name << " loaded";
        } catch (const engine::EBitmapLoadingFailed& e) {
            EXPECT_EQ(std::string(e.what()), "Loading bitmap failed (" + path(name) + ").");
        }
        EXPECT_EQ(bytesOf(bitmap), bytesOf(before)) << name;
        EXPECT_EQ(bitmap.version(), version) << name;
    }
}

// The start of a PNG file up to its header, which declares the picture's size; nothing after it.
std::vector<unsigned char> pngHeaderOf(std::uint32_t width, std::uint32_t height)
{
    // The 8-byte signature, then the length 13 of the header chunk and its type; width and height
    // come next.
    std::vector<unsigned char> bytes = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (const std::uint32_t side : {width, height}) {
        // PNG stores numbers with the high byte first: 8193 becomes 0, 0, 32, 1.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<unsigned char>(side >> shift));
        }
    }
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0}); // 8-bit RGBA, then a CRC that is not checked
    return bytes;
}

// The declared size is judged before anything is decoded: beyond 64 million pixels the error says so; within
// it, a header with no pixels after it is an ordinary undecodable file.
TEST(Bitmap, APictureTooLargeIsRefusedFromItsHeaderWithTheReason)
{
    struct Case {
        std::uint32_t width, height;
        bool tooLarge;
    };
    // 8192 x 8192 is exactly the 67108864 allowed and passes the size check; one more row makes
    // 67117056 and is refused. 65536 x 1025 shows that the product counts, not the longer side
    // alone.
    for (const Case& c :
         {Case{16000, 16000, true}, Case{8192, 8193, true}, Case{65536, 1025, true}, Case{8192, 8192, false}}) {
        const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
        const std::string why = ": " + size + " pixels, more than the 67108864 an image may have";
        // The reason appears only for a refused size; the picture at the limit fails later and
        // gets the plain message.
        const std::string expected = "Loading bitmap failed (huge.png)" + (c.tooLarge ? why : "") + ".";
        const auto header = pngHeaderOf(c.width, c.height);
        Bitmap b(2, 2);
        try {
            b.loadFromMemory(header.data(), header.size(), "huge.png");
            ADD_FAILURE() << size << " loaded";
        } catch (const engine::EBitmapLoadingFailed& e) {
            EXPECT_EQ(std::string(e.what()), expected);
        }
        EXPECT_EQ(b.width(), 2);
    }
}

TEST(Bitmap, TopLeftCopiesThePartAskedOrAllThereIs)
{
    const Bitmap picture = gradient(5, 4);
    const Bitmap part = picture.topLeft(3, 2);
    ASSERT_EQ(part.width(), 3);
    ASSERT_EQ(part.height(), 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(part.pixel(x, y), picture.pixel(x, y)) << x << ", " << y;
        }
    }
    // Asking for 9 x 9 of a 5 x 4 picture is cut to what exists rather than padded or refused.
    const Bitmap all = picture.topLeft(9, 9);
    EXPECT_EQ(all.width(), 5);
    EXPECT_EQ(all.height(), 4);
    EXPECT_EQ(bytesOf(all), bytesOf(picture));
}

TEST_F(BitmapFiles, RelativePathIsReportedAsGiven)
{
    Bitmap b;
    try {
        // Loading repeats the path untouched, leading dot included, unlike saving, whose error
        // gives the absolute, normalised path.
        b.loadFromFile("./textures/no-such-file.png");
        FAIL();
    } catch (const engine::EBitmapLoadingFailed& e) {
        EXPECT_STREQ(e.what(), "Loading bitmap failed (./textures/no-such-file.png).");
    }
}

// A save that cannot happen names the absolute, normalised path and the system's reason, and leaves
// neither the file nor a temporary behind.
TEST_F(BitmapFiles, SaveIntoAFileInsteadOfAFolderFails)
{
    writeFile("plain", {1, 2, 3});
    fs::create_directory(path("sub"));
    // The detour through sub/.. must vanish from the message, while the regular file in the place
    // of a folder makes the system answer ENOTDIR.
    const std::string target = (dir_ / "sub" / ".." / "plain" / "shot.png").string();
    try {
        gradient(4, 4).saveToFile(target);
        FAIL() << "saved under a regular file";
    } catch (const engine::EFCreateError& e) {
        const std::string expected = "Cannot create file \"" + (dir_ / "plain" / "shot.png").string() + "\". " +
                                     std::strerror(ENOTDIR);
        EXPECT_EQ(std::string(e.what()), expected);
        // The class name is available as text too, and must match the type that was thrown.
        EXPECT_STREQ(e.className(), "EFCreateError");
    }
    EXPECT_EQ(entries(dir_), (std::vector<std::string>{"plain", "sub"}));
}

TEST_F(BitmapFiles, SaveOverAFolderRemovesItsTemporary)
{
    // A folder already holds the target name, so the file cannot take its place and the system's
    // reason is EISDIR.
    fs::create_directory(path("taken.png"));
    try {
        gradient(4, 4).saveToFile(path("taken.png"));
        FAIL() << "saved over a folder";
    } catch (const engine::EFCreateError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + path("taken.png") + "\". " + std::strerror(EISDIR));
    }
    EXPECT_EQ(entries(dir_), std::vector<std::string>{"taken.png"});
    // The listing above covers the folder beside the target; this one makes sure nothing was put
    // inside it either.
    EXPECT_TRUE(fs::is_empty(path("taken.png")));
}

TEST_F(BitmapFiles, SaveIntoAReadOnlyFolderFails)
{
    fs::create_directory(path("locked"));
    // Replaces the whole mode: without the write bit no file can be created here, while read and
    // execute still let the last check list the folder.
    fs::permissions(path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    // Root is not bound by the permission bits, so the save would succeed and the test would fail
    // for no good reason.
    if (::access(path("locked").c_str(), W_OK) == 0) {
        GTEST_SKIP() << "this user writes into read-only folders (root)";
    }
    try {
        gradient(4, 4).saveToFile(path("locked/shot.png"));
        FAIL() << "saved into a read-only folder";
    } catch (const engine::EFCreateError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot create file \"" + path("locked/shot.png") + "\". " + std::strerror(EACCES));
    }
    EXPECT_TRUE(fs::is_empty(path("locked")));
}

TEST(Bitmap, SavingAnEmptyPictureFailsToEncode)
{
    try {
        // An empty picture has nothing to encode, which raises a different error type from a path
        // that cannot be written, and its message names no file.
        Bitmap().saveToFile((fs::temp_directory_path() / "tidewick-never-written.png").string());
        FAIL();
    } catch (const engine::EBitmapSavingFailed& e) {
        EXPECT_STREQ(e.what(), "Saving bitmap failed.");
    }
    // The failure must come without creating the target.
    EXPECT_FALSE(fs::exists(fs::temp_directory_path() / "tidewick-never-written.png"));
}

} // namespace
