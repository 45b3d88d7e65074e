// Writing the generated pictures to disk with stb_image_write.
#include "Painting.h"

#include <stb_image_write.h>

#include <fstream>
#include <stdexcept>
#include <vector>

namespace tools {

namespace {

// Copies the first three bytes of each four-byte pixel and drops the fourth, keeping row order, so
// the result is packed at width * 3 bytes a row.
std::vector<unsigned char> withoutAlpha(const engine::image::Bitmap& bitmap)
{
    std::vector<unsigned char> rgb;
    rgb.reserve(bitmap.byteCount() / 4 * 3);
    for (std::size_t i = 0; i < bitmap.byteCount(); i += 4) {
        rgb.insert(rgb.end(), bitmap.bits() + i, bitmap.bits() + i + 3);
    }
    return rgb;
}

[[noreturn]] void cannotWrite(const std::string& path)
{
    throw std::runtime_error("cannot write " + path);
}

} // namespace

void writePng(const std::string& path, const engine::image::Bitmap& bitmap, bool withAlpha)
{
    const int w = bitmap.width(), h = bitmap.height();
    // The last argument is the row stride in bytes and has to match the channel count. The
    // temporary from withoutAlpha lives until the call returns, so its data pointer stays valid.
    const int ok = withAlpha ? stbi_write_png(path.c_str(), w, h, 4, bitmap.bits(), w * 4)
                             : stbi_write_png(path.c_str(), w, h, 3, withoutAlpha(bitmap).data(), w * 3);
    if (ok == 0) {
        cannotWrite(path);
    }
}

void writeJpeg(const std::string& path, const engine::image::Bitmap& bitmap, int quality)
{
    if (stbi_write_jpg(path.c_str(), bitmap.width(), bitmap.height(), 3, withoutAlpha(bitmap).data(), quality) == 0) {
        cannotWrite(path);
    }
}

void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream in a failed state, and flushing first brings out
    // errors still held in the buffer, so this one test covers all three.
    if (!out.flush()) {
        cannotWrite(path);
    }
}

} // namespace tools
