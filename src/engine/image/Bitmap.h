// An 8-bit RGBA picture in memory: load PNG and JPEG, save PNG, read pixels, blur.
#pragma once

#include "engine/core/ChangeStamp.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::image {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(Rgba8, Rgba8) = default;
};

class Bitmap {
public:
    Bitmap() = default;
    // A picture of the given size, every pixel fully transparent (all four channels 0).
    Bitmap(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isEmpty() const { return width_ <= 0 || height_ <= 0; }

    // Replaces the contents in place. A missing or undecodable file, or one that is not a regular file, raises
    // EBitmapLoadingFailed with "Loading bitmap failed (<path>)." and leaves the bitmap as it was. A file above
    // 512 MB, a picture above 64 million pixels (refused from its header, before anything is decoded) and a
    // lack of memory raise it too, with the reason after the path: "Loading bitmap failed (<path>): <why>.".
    void loadFromFile(const std::string& path);
    // The same from an encoded PNG or JPEG in memory (assets built into the program); the error names
    // `nameForErrors` where loadFromFile names the path.
    void loadFromMemory(const unsigned char* data, std::size_t size, const std::string& nameForErrors);
    // Writes a PNG through a temporary file in the same folder renamed into place, so a failed save never
    // leaves a truncated file. A file that cannot be created raises EFCreateError with
    // "Cannot create file "<absolute path>". <system error text>"; an encoding failure EBitmapSavingFailed.
    void saveToFile(const std::string& path) const;
    // Writes a PNG under the first of nameFor(0), nameFor(1), ... (all in one folder) that no file holds, and
    // returns which: no existing file is ever replaced, not even one that another process makes at the same
    // moment, and a crash while saving leaves nothing visible. nameFor returns an empty string when no name is
    // left. Failures raise as saveToFile's do, naming the name that could not be created; when every name is
    // taken, the last one tried, with the system's text for "file exists".
    int saveToNewFile(const std::function<std::string(int)>& nameFor) const;

    // A copy of the top-left width x height pixels, or of fewer where the picture is smaller.
    Bitmap topLeft(int width, int height) const;

    Rgba8 pixel(int x, int y) const;
    void setPixel(int x, int y, Rgba8 p);
    // Rows top to bottom, 4 bytes a pixel in R, G, B, A order.
    std::uint8_t* bits() { return pixels_.data(); }
    const std::uint8_t* bits() const { return pixels_.data(); }
    std::size_t byteCount() const { return pixels_.size(); }

    // Renewed by every change, so GPU copies know when to upload again. Call markChanged() after writing
    // through bits(). Stamps are unique across all bitmaps (a copy shares its original's, being equal to it), so
    // a bitmap assigned another's pixels, or born at a reused address, never passes for what it replaced.
    std::uint64_t version() const { return version_; }
    void markChanged() { version_ = nextChangeStamp(); }

private:
    // The picture as a PNG file's bytes; raises EBitmapSavingFailed when it cannot be encoded (an empty picture).
    std::vector<unsigned char> encodePng() const;

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = nextChangeStamp();
};

// Stack Blur over all four channels: per pass each value becomes the sum over k = -r..r of (r+1-|k|) times
// the neighbour (edges clamped), divided by (r+1)^2 with the remainder dropped; the horizontal pass keeps
// integers, the vertical pass writes back. A radius below 1 leaves the bitmap unchanged.
void stackBlur(Bitmap& bitmap, int radius);

} // namespace engine::image
