// The torch switch, screenshots (numbering, failures, content) and the frame counter.
#include "app/Principale.h"
#include "engine/core/Errors.h"
#include "mapcapture/Captures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A rendered frame of a known picture: opaque red over 600 x 400, the rest of any request transparent.
class RedFrame : public engine::ui::FrameSource {
public:
    engine::image::Bitmap copyToBitmap(int width, int height) const override
    {
        engine::image::Bitmap b(width, height);
        for (int y = 0; y < std::min(height, 400); ++y)
            for (int x = 0; x < std::min(width, 600); ++x)
                b.setPixel(x, y, {255, 0, 0, 255});
        return b;
    }
};

class MapCapture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { form_ = std::make_unique<TfPrincipale>(TIDEWICK_SOURCE_DIR "/textures"); }
    static void TearDownTestSuite() { form_.reset(); }

    void SetUp() override
    {
        previous_ = fs::current_path();
        scratch_ = fs::temp_directory_path() / ("tidewick-captures-" + std::to_string(::getpid()));
        fs::remove_all(scratch_);
        fs::create_directories(scratch_);
        fs::current_path(scratch_);
        form().indicePhoto = 1;
        form().viewport->context = &frame_;
    }
    void TearDown() override
    {
        form().viewport->context = nullptr;
        fs::current_path(previous_);
        fs::permissions(scratch_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(scratch_);
    }

    static TfPrincipale& form() { return *form_; }

    static inline std::unique_ptr<TfPrincipale> form_;
    RedFrame frame_;
    fs::path previous_, scratch_;
};

} // namespace

TEST_F(MapCapture, TorchSwitchesTheLightAndTheIconTint)
{
    ASSERT_EQ(form().FillRGBEffect2->color, 0xFFAE8220u);
    ASSERT_FALSE(form().lJoueur->enabled);
    form().imgLumiereClick();
    EXPECT_TRUE(form().lJoueur->enabled);
    EXPECT_EQ(form().FillRGBEffect2->color, 0xFFD01414u);
    form().imgLumiereClick();
    EXPECT_FALSE(form().lJoueur->enabled);
    EXPECT_EQ(form().FillRGBEffect2->color, 0xFFAE8220u);
}

TEST_F(MapCapture, FirstCaptureCreatesTheFolderAndNumbersFromOne)
{
    form().CaptureImageBTNClick();
    form().CaptureImageBTNClick();
    EXPECT_TRUE(fs::is_regular_file("captures/capture1.png"));
    EXPECT_TRUE(fs::is_regular_file("captures/capture2.png"));
    EXPECT_EQ(form().indicePhoto, 3);
}

TEST_F(MapCapture, ANewRunNumbersAfterTheCapturesOfEarlierRuns)
{
    fs::create_directories("captures");
    for (int i = 1; i <= 9; ++i)
        std::ofstream("captures/capture" + std::to_string(i) + ".png") << "earlier run";
    std::ofstream("captures/capture-notes.png") << "not a numbered capture";
    form().CaptureImageBTNClick();
    EXPECT_TRUE(fs::is_regular_file("captures/capture10.png"));
    EXPECT_EQ(form().indicePhoto, 11);
    std::ifstream earlier("captures/capture1.png");
    std::string text;
    std::getline(earlier, text);
    EXPECT_EQ(text, "earlier run");
}

TEST_F(MapCapture, AFolderThatCannotBeWrittenReportsTheAbsolutePathAndKeepsTheCounter)
{
    std::ofstream("captures") << "a file where the folder should be";
    const std::string expected = "Cannot create file \"" + (scratch_ / "captures" / "capture1.png").string() + "\". ";
    try {
        form().CaptureImageBTNClick();
        FAIL() << "the save should have failed";
    } catch (const engine::EFCreateError& error) {
        EXPECT_EQ(std::string(error.what()).substr(0, expected.size()), expected);
        EXPECT_GT(std::string(error.what()).size(), expected.size()) << "the system's error text follows";
    }
    EXPECT_EQ(form().indicePhoto, 1);
    EXPECT_TRUE(fs::is_regular_file("captures"));
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch_), fs::directory_iterator()), 1) << "nothing left behind";
}

TEST_F(MapCapture, TheSavedPictureHasTheFormsSizeAndHoldsOnlyThe3DImage)
{
    form().CaptureImageBTNClick();
    engine::image::Bitmap saved;
    saved.loadFromFile("captures/capture1.png");
    ASSERT_EQ(saved.width(), form().width);
    ASSERT_EQ(saved.height(), form().height);
    EXPECT_EQ(saved.pixel(10, 10), (engine::image::Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(saved.pixel(599, 399), (engine::image::Rgba8{255, 0, 0, 255}));
    // Beyond the rendered frame nothing is drawn, the panel least of all.
    EXPECT_EQ(saved.pixel(700, 450), (engine::image::Rgba8{0, 0, 0, 0}));
}

TEST_F(MapCapture, TheTitleShowsThePaintsOfTheLastSecond)
{
    form().fps = 0;
    for (int i = 0; i < 3; ++i)
        form().viewportPaint();
    form().tmFPSTimer();
    EXPECT_EQ(form().caption, "Tidewick [FPS : 3]");
    EXPECT_EQ(form().fps, 0);
    form().tmFPSTimer();
    EXPECT_EQ(form().caption, "Tidewick [FPS : 0]");
}

TEST(CaptureNumbers, OnlyWellFormedNamesCount)
{
    const fs::path dir = fs::temp_directory_path() / ("tidewick-numbers-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    EXPECT_EQ(mapcapture::plusGrandNumeroExistant(dir), 0) << "no folder";
    fs::create_directories(dir);
    for (const char* name : {"capture3.png", "capture12.png", "capture.png", "capture7.jpg", "capturex1.png",
                             "capture4.png.tmp", "Capture99.png"})
        std::ofstream(dir / name) << "x";
    EXPECT_EQ(mapcapture::plusGrandNumeroExistant(dir), 12);
    fs::remove_all(dir);
}
