// make_textures: writes the program's texture files into a folder, or checks the ones already there.
//   make_textures <folder> [<panel folder> [<icon folder>]]          remake every texture and the heightmap,
//                                                                    the panel's pictures when a second folder
//                                                                    is given and the program's icons when a
//                                                                    third is
//   make_textures --check <folder> [<panel folder> [<icon folder>]]  load every file and check the heightmap
//                                                                    against the scene's needs
#include "GroundRules.h"
#include "HeightField.h"
#include "Icons.h"
#include "Painting.h"
#include "ProgramIcon.h"
#include "Textures.h"

#include "engine/core/Errors.h"
#include "engine/image/Bitmap.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

namespace {

using engine::image::Bitmap;

// check() loads this list, while make() spells out the same twelve names itself, so a texture
// added, renamed or dropped in one place has to be changed in the other too.
constexpr const char* kTextureFiles[] = {"plan.png",         "oceans.jpg", "mer.jpg",      "batiment.jpg",
                                         "coteBatiment.png", "phare.png",  "cielnuit.png", "cloud1.png",
                                         "cloud2.png",       "cloud3.png", "kestrane.png", "heightmap.jpg"};

// Both make() and check() get their ground from the decoded file. JPEG is lossy, so the heights
// read back can differ slightly from the synthesised ones, and both modes must work from the same
// values.
Bitmap loadHeightmap(const std::string& folder)
{
    Bitmap heightmap;
    heightmap.loadFromFile(folder + "/heightmap.jpg");
    return heightmap;
}

// Leftover files under other names stay in the folder; an exception part way through leaves the
// textures already written in place.
void make(const std::string& folder)
{
    std::filesystem::create_directories(folder);
    const auto at = [&](const char* name) { return folder + "/" + name; };

    const tools::IslandDesign design;
    // The heightmap has to be written first: the next line reads it back, and plan.png is then
    // painted from that ground, so its colours follow the stored relief.
    tools::writeBytes(at("heightmap.jpg"), tools::synthesiseHeightmapJpeg(design));
    const tools::DrawnGround ground(loadHeightmap(folder));

    tools::writePng(at("plan.png"), tools::groundTexture(ground), false);
    tools::writeJpeg(at("oceans.jpg"), tools::oceanTexture(), 92);
    tools::writeJpeg(at("mer.jpg"), tools::lakeTexture(), 92);
    tools::writeJpeg(at("batiment.jpg"), tools::facadeTexture(), 92);
    tools::writePng(at("coteBatiment.png"), tools::sideWallTexture(), false);
    tools::writePng(at("phare.png"), tools::lighthouseTexture(), false);
    tools::writePng(at("cielnuit.png"), tools::nightSkyTexture(), false);
    // File names count from 1 but variants from 0: i = 0 writes cloud1.png from variant 0, and i =
    // 2 writes cloud3.png from variant 2.
    for (int i = 0; i < 3; ++i) {
        tools::writePng(at(("cloud" + std::to_string(i + 1) + ".png").c_str()), tools::cloudTexture(i), true);
    }
    tools::writePng(at("kestrane.png"), tools::flagTexture(), false);
}

void makePanel(const std::string& folder)
{
    std::filesystem::create_directories(folder);
    for (const auto& [name, bitmap] : tools::panelPictures()) {
        tools::writePng(folder + "/" + name, bitmap, true);
    }
}

void makeIcons(const std::string& folder)
{
    std::filesystem::create_directories(folder);
    for (const auto& [size, bitmap] : tools::programIcons()) {
        tools::writePng(folder + "/" + tools::programIconFileName(size), bitmap, true);
    }
}

// Each icon loads square at its size, opaque at its centre and clear in its corners, outside the rounded tile.
int checkIcons(const std::string& folder)
{
    int failures = 0;
    // The icons are drawn again here only for their list of sizes, from which the file names and
    // expected dimensions follow; the drawn pixels are not compared with the file.
    for (const auto& [size, drawn] : tools::programIcons()) {
        const std::string name = tools::programIconFileName(size);
        Bitmap b;
        try {
            b.loadFromFile(folder + "/" + name);
        } catch (const engine::Error& e) {
            std::printf("FAIL %s\n", e.what());
            ++failures;
            // A file that fails to load counts as one failure and the loop goes on, so a single
            // run reports every bad icon.
            continue;
        }
        // The dimensions are compared first and && stops at the first mismatch, so the pixels are
        // read only from a bitmap of the expected size. For size 32 the centre is pixel (16, 16).
        const bool kept = b.width() == size && b.height() == size && b.pixel(size / 2, size / 2).a == 255 &&
                          b.pixel(0, 0).a == 0;
        std::printf("%-4s %-17s %4d x %4d\n", kept ? "ok" : "FAIL", name.c_str(), b.width(), b.height());
        failures += kept ? 0 : 1;
    }
    return failures;
}

// Each panel picture loads with the size it was drawn at; an icon's shape lives in its alpha channel.
int checkPanel(const std::string& folder)
{
    int failures = 0;
    for (const auto& [name, drawn] : tools::panelPictures()) {
        Bitmap b;
        try {
            b.loadFromFile(folder + "/" + name);
        } catch (const engine::Error& e) {
            std::printf("FAIL %s\n", e.what());
            ++failures;
            continue;
        }
        int clear = 0, solid = 0;
        // Alpha is the last of each pixel's four bytes, so the loop visits offsets 3, 7, 11 and so
        // on. Partly transparent pixels are counted in neither total.
        for (std::size_t i = 3; i < b.byteCount(); i += 4) {
            clear += b.bits()[i] == 0;
            solid += b.bits()[i] == 255;
        }
        // The fill must have no fully clear pixel, while every other picture needs at least one
        // clear and one solid pixel. An icon saved without its alpha would have clear == 0 and
        // fail.
        const bool isIcon = name != "panel-fill.png";
        const bool kept = b.width() == drawn.width() && b.height() == drawn.height() &&
                          (isIcon ? clear > 0 && solid > 0 : clear == 0);
        std::printf("%-4s %-17s %4d x %4d  alpha 0: %6d  alpha 255: %6d\n", kept ? "ok" : "FAIL", name.c_str(),
                    b.width(), b.height(), clear, solid);
        failures += kept ? 0 : 1;
    }
    return failures;
}

// Returns the process exit status. An empty panel or icon folder name means that check was not
// asked for and adds no failures.
int check(const std::string& folder, const std::string& panelFolder, const std::string& iconFolder)
{
    int failures = panelFolder.empty() ? 0 : checkPanel(panelFolder);
    failures += iconFolder.empty() ? 0 : checkIcons(iconFolder);
    for (const char* name : kTextureFiles) {
        Bitmap b;
        try {
            b.loadFromFile(folder + "/" + name);
            std::printf("%-17s %4d x %4d\n", name, b.width(), b.height());
        } catch (const engine::Error& e) {
            std::printf("%s\n", e.what());
            ++failures;
        }
    }
    // This second load is outside the try above: if it throws, the exception leaves check() before
    // the ground rules and the summary are printed.
    const tools::DrawnGround ground(loadHeightmap(folder));
    for (const auto& [rule, z, kept] : tools::judgeGround(ground)) {
        std::printf("%-4s %-15s (%5g, %5g)  ground %7.2f  allowed [%6.2f, %6.2f]\n", kept ? "ok" : "FAIL",
                    rule.what.c_str(), rule.x, rule.y, z, rule.lowest, rule.highest);
        failures += kept ? 0 : 1;
    }
    // The success text has no conversion, so printf ignores the extra argument.
    std::printf(failures == 0 ? "all textures load; the ground carries every object\n" : "%d problems\n", failures);
    // The count is reduced to 0 or 1 because many systems keep only the low eight bits of an exit
    // status, where 256 failures would read as success.
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        // Gives an empty string for an argument that was not passed, which check() takes as "skip
        // this folder".
        const auto optional = [&](int i) { return std::string(i < argc ? argv[i] : ""); };
        // argc includes the program name, so "--check tex panel" has argc 4 and optional(4) is
        // empty.
        if (argc >= 3 && argc <= 5 && std::string(argv[1]) == "--check") {
            return check(argv[2], optional(3), optional(4));
        }
        // A first argument starting with '-' is never taken as a folder, so a mistyped option
        // prints the usage instead of creating a directory of that name.
        if (argc >= 2 && argc <= 4 && argv[1][0] != '-') {
            make(argv[1]);
            if (argc >= 3) {
                makePanel(argv[2]);
            }
            if (argc == 4) {
                makeIcons(argv[3]);
            }
            return 0;
        }
        std::fprintf(stderr,
                     "usage: %s <folder> [<panel folder> [<icon folder>]] | --check <folder> [<panel folder> "
                     "[<icon folder>]]\n",
                     argv[0]);
        // Status 2 marks a wrong command line, apart from 1 for failed checks or an exception.
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_textures: %s\n", e.what());
        return 1;
    }
}
