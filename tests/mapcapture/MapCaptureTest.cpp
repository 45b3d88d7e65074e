// The torch switch, screenshots (numbering, failures, content) and the frame counter.
#include "app/Principale.h"
#include "engine/core/Errors.h"
#include "mapcapture/Captures.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <vector>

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

std::string contentOf(const fs::path& file)
{
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    return text;
}

// Runs `work` in a child process, another instance of the program as far as the files can tell, and returns the
// child's id; with a gate (a pipe), once the parent has closed its write end. The child exits with what `work`
// returns, 1 on an exception.
pid_t startInstance(const std::function<int()>& work, const int* gate = nullptr)
{
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    int code = 1;
    try {
        char byte;
        if (gate)
            ::close(gate[1]);
        if (!gate || ::read(gate[0], &byte, 1) == 0)
            code = work();
    } catch (...) {
    }
    ::_exit(code);
}

int exitStatusOf(pid_t pid)
{
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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

// The listing of ./captures is only where the numbering starts: a folder that cannot be listed (mode 0300 for a user
// who is not root) hides the earlier captures from it, and the save moves on past the names it finds taken.
TEST_F(MapCapture, AFolderThatCannotBeListedLosesNoEarlierCapture)
{
    fs::create_directories("captures");
    for (const char* name : {"captures/capture1.png", "captures/capture2.png"})
        std::ofstream(name) << "earlier run";
    fs::permissions("captures", fs::perms::owner_write | fs::perms::owner_exec);
    // Root lists any folder: the click then runs as nobody, who is given the scratch folder.
    constexpr uid_t nobody = 65534;
    const bool asRoot = ::geteuid() == 0;
    if (asRoot) {
        for (const char* path : {".", "captures"})
            ASSERT_EQ(::chown(path, nobody, nobody), 0) << path;
    }
    const pid_t instance = startInstance([&] {
        if (asRoot && (::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            return 2;
        if (DIR* listed = ::opendir("captures")) {
            ::closedir(listed);
            return 3;
        }
        form().CaptureImageBTNClick();
        return form().indicePhoto == 4 ? 0 : 4;
    });
    const int status = exitStatusOf(instance);
    if (status == 2 || status == 3)
        GTEST_SKIP() << "no user here is refused the listing of a folder of mode 0300";
    EXPECT_EQ(status, 0) << "1: the click raised an error, 4: the counter is not 4 after it";
    EXPECT_EQ(contentOf("captures/capture1.png"), "earlier run");
    EXPECT_EQ(contentOf("captures/capture2.png"), "earlier run");
    EXPECT_TRUE(fs::is_regular_file("captures/capture3.png"));
}

// Two or more instances started in the same folder, their cameras clicked at the same moment: every click keeps
// its picture under a name of its own.
TEST_F(MapCapture, InstancesSavingAtTheSameMomentLoseNoCapture)
{
    constexpr int instances = 2, clicks = 6;
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < instances; ++i)
        children.push_back(startInstance(
            [&] {
                for (int k = 0; k < clicks; ++k)
                    form().CaptureImageBTNClick();
                return 0;
            },
            gate));
    // Closing the gate's write end releases every instance at once.
    ::close(gate[1]);
    ::close(gate[0]);
    for (const pid_t child : children)
        EXPECT_EQ(exitStatusOf(child), 0);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator("captures"))
        names.insert(entry.path().filename().string());
    std::set<std::string> expected;
    for (int n = 1; n <= instances * clicks; ++n)
        expected.insert("capture" + std::to_string(n) + ".png");
    EXPECT_EQ(names, expected);
}

// Numbering stops at the largest number rather than wrapping round to replace capture1.png or go negative: once
// it is taken the save fails as a file that cannot be created, and the counter stays.
TEST_F(MapCapture, NumberingEndsAtTheLargestNumberWithoutWrapping)
{
    fs::create_directories("captures");
    std::ofstream("captures/capture1.png") << "earlier run";
    std::ofstream("captures/capture2147483646.png") << "earlier run";
    form().CaptureImageBTNClick();
    EXPECT_TRUE(fs::is_regular_file("captures/capture2147483647.png"));
    EXPECT_EQ(form().indicePhoto, INT_MAX);
    const std::string expected = "Cannot create file \"" + (scratch_ / "captures" / "capture2147483647.png").string() +
                                 "\". File exists";
    for (const int counter : {INT_MAX, 1}) {
        form().indicePhoto = counter;
        try {
            form().CaptureImageBTNClick();
            ADD_FAILURE() << "saved past the largest number, counter at " << counter;
        } catch (const engine::EFCreateError& error) {
            EXPECT_EQ(error.what(), expected);
        }
        EXPECT_EQ(form().indicePhoto, counter);
    }
    EXPECT_EQ(contentOf("captures/capture1.png"), "earlier run");
    EXPECT_EQ(std::distance(fs::directory_iterator("captures"), fs::directory_iterator()), 3);
}

// The picture gets a name only once written in full, so a save cut short (the process killed) leaves nothing
// behind: the only name that ever appears in the folder is the capture's own.
TEST_F(MapCapture, ASaveShowsNoNameButTheCapturesOwn)
{
    fs::create_directories("captures");
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, "captures", IN_CREATE | IN_MOVED_TO), 0);
    form().CaptureImageBTNClick();
    std::vector<std::string> names;
    alignas(inotify_event) char events[4096];
    for (ssize_t got; (got = ::read(watch, events, sizeof events)) > 0;)
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            names.emplace_back(event->len > 0 ? event->name : "");
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    ::close(watch);
    EXPECT_EQ(names, std::vector<std::string>{"capture1.png"});
}

// A working folder deleted while the program runs has no absolute path: the message names the path as given.
TEST_F(MapCapture, AWorkingFolderDeletedIsReportedAsAFileThatCannotBeCreated)
{
    fs::remove_all(scratch_);
    try {
        form().CaptureImageBTNClick();
        ADD_FAILURE() << "saved with no working folder";
    } catch (const engine::EFCreateError& error) {
        EXPECT_STREQ(error.what(), "Cannot create file \"./captures/capture1.png\". No such file or directory");
    } catch (const std::exception& error) {
        ADD_FAILURE() << "another error: " << error.what();
    }
    EXPECT_EQ(form().indicePhoto, 1);
    fs::create_directories(scratch_);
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
