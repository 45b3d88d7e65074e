// Where the images are read: ./textures when the working directory has that folder, else the folder installed
// beside the executable, else ./textures again (so the start-up error names it as always).
#include "app/DossierTextures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A scratch working directory with an installed tree beside it: <scratch>/prefix/bin/sorvane4 and, on demand,
// <scratch>/prefix/share/tidewick/textures. The test runs inside <scratch>/work and leaves it on teardown.
class DossierTexturesTest : public testing::Test {
protected:
    void SetUp() override
    {
        avant_ = fs::current_path();
        racine_ = fs::path(TIDEWICK_BINARY_DIR) / "test-dossier-textures" / std::to_string(::getpid());
        fs::remove_all(racine_);
        fs::create_directories(racine_ / "work");
        fs::create_directories(racine_ / "prefix/bin");
        fs::current_path(racine_ / "work");
    }
    void TearDown() override
    {
        fs::current_path(avant_);
        fs::remove_all(racine_);
    }

    fs::path executable() const { return racine_ / "prefix/bin/sorvane4"; }
    fs::path installes() const { return racine_ / "prefix/share/tidewick/textures"; }
    void installer() const { fs::create_directories(installes()); }

private:
    fs::path avant_, racine_;
};

TEST_F(DossierTexturesTest, InstalledImagesLieUnderShareBesideBin)
{
    EXPECT_EQ(dossiertextures::installe("/usr/bin/sorvane4"), fs::path("/usr/share/tidewick/textures"));
    EXPECT_EQ(dossiertextures::installe("/home/ana/apps/tw/bin/sorvane4"),
              fs::path("/home/ana/apps/tw/share/tidewick/textures"));
}

TEST_F(DossierTexturesTest, TheWorkingDirectorysFolderWinsOverTheInstalledOne)
{
    installer();
    fs::create_directory("textures");
    EXPECT_EQ(dossiertextures::choisir(executable()), "./textures");
}

TEST_F(DossierTexturesTest, WithoutAFolderHereTheInstalledImagesAreRead)
{
    installer();
    EXPECT_EQ(dossiertextures::choisir(executable()), installes().string());
    // A file named textures is no folder of images.
    std::ofstream("textures") << "not a folder";
    EXPECT_EQ(dossiertextures::choisir(executable()), installes().string());
}

TEST_F(DossierTexturesTest, WithNeitherTheErrorNamesTheWorkingDirectorysFolder)
{
    EXPECT_EQ(dossiertextures::choisir(executable()), "./textures");
    installer();
    EXPECT_EQ(dossiertextures::choisir(fs::path{}), "./textures") << "an unknown executable has no installed images";
}

TEST_F(DossierTexturesTest, TheExecutableIsThisProcesssOwnFile)
{
    const fs::path soi = dossiertextures::executable();
    EXPECT_TRUE(soi.is_absolute()) << soi;
    EXPECT_EQ(soi.filename(), "app_tests");
    EXPECT_TRUE(fs::is_regular_file(soi)) << soi;
}

} // namespace
