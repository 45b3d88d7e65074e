// Bitmap: pixel storage, PNG/JPEG decoding through stb_image and crash-safe PNG saving.
#include "engine/image/Bitmap.h"

#include "engine/core/Errors.h"
#include "engine/core/NewFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <system_error>

namespace engine::image {

namespace {

// What an image may cost this program before it is refused unread: a file of 512 MB, a picture of 64 million
// pixels (256 MB as RGBA, 8192 x 8192). Every image it uses is a small fraction of either, and a broken or hostile
// file beyond them would take seconds and gigabytes before failing anyway.
constexpr std::uint64_t kLargestFile = std::uint64_t{512} << 20;
constexpr std::uint64_t kLargestPicture = std::uint64_t{1} << 26;

// Where pixel (x, y) starts in a picture `width` pixels wide, the pixel checked to be inside it.
std::size_t offsetOf(int x, int y, int width)
{
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
}

[[noreturn]] void failLoading(const std::string& name, const std::string& why = {})
{
    throw EBitmapLoadingFailed("Loading bitmap failed (" + name + ")" + (why.empty() ? "." : ": " + why + "."));
}

struct FileDescriptor {
    int fd;
    ~FileDescriptor() { ::close(fd); }
};

// Reads a whole regular file. It is opened without waiting, since opening a FIFO that no one writes would block
// for good, and anything other than a regular file is refused before a byte is read, as is a file too large.
void readImageFile(const std::string& path, std::vector<unsigned char>& out)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        failLoading(path);
    }
    const FileDescriptor file{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        failLoading(path);
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > kLargestFile) {
        failLoading(path, std::to_string(size) + " bytes, more than the " + std::to_string(kLargestFile) +
                              " an image file may have");
    }
    out.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t got = ::read(fd, out.data() + done, out.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            failLoading(path);
        }
        done += static_cast<std::size_t>(got);
    }
}

bool isPng(const unsigned char* data, std::size_t size)
{
    static constexpr unsigned char magic[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return size >= sizeof magic && std::memcmp(data, magic, sizeof magic) == 0;
}

bool isJpeg(const unsigned char* data, std::size_t size)
{
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

struct StbFree {
    void operator()(unsigned char* p) const { stbi_image_free(p); }
};

void appendToVector(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// The message names the absolute path, or the path as given when there is none (the working folder deleted).
[[noreturn]] void throwCreateError(const std::string& path, int error)
{
    std::error_code noWorkingFolder;
    const auto absolute = std::filesystem::absolute(path, noWorkingFolder);
    const std::string shown = noWorkingFolder ? path : absolute.lexically_normal().string();
    throw EFCreateError("Cannot create file \"" + shown + "\". " + std::strerror(error));
}

// Writes the bytes to a fresh temporary file beside `path`, flushes them to disk and renames it over
// `path`; returns 0 or the errno of the step that failed, having removed the temporary.
int writeAtomically(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::string temp = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return errno;
    }
    int error = 0;
    std::size_t done = 0;
    while (error == 0 && done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            error = errno == EINTR ? 0 : errno;
        } else {
            done += static_cast<std::size_t>(put);
        }
    }
    // mkstemp creates the file 0600; a saved picture gets the usual permissions.
    if (error == 0) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd, 0666 & ~mask) != 0 || ::fsync(fd) != 0) {
            error = errno;
        }
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temp.c_str());
    }
    return error;
}

} // namespace

Bitmap::Bitmap(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0)
{
    if (width_ == 0 || height_ == 0) {
        width_ = height_ = 0;
        pixels_.clear();
    }
}

void Bitmap::loadFromFile(const std::string& path)
{
    std::vector<unsigned char> bytes;
    try {
        readImageFile(path, bytes);
    } catch (const std::bad_alloc&) {
        failLoading(path, "not enough memory");
    }
    loadFromMemory(bytes.data(), bytes.size(), path);
}

void Bitmap::loadFromMemory(const unsigned char* data, std::size_t size, const std::string& nameForErrors)
{
    // Only PNG and JPEG are accepted: stb_image also guesses headerless formats such as TGA, and would take
    // some random byte strings for one.
    const bool known = data != nullptr && (isPng(data, size) || isJpeg(data, size));
    int w = 0, h = 0, channels = 0;
    if (!known || size > static_cast<std::size_t>(INT32_MAX) ||
        stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels) == 0 || w <= 0 || h <= 0) {
        failLoading(nameForErrors);
    }
    // The header's size is checked before anything is decoded: a few kilobytes may declare gigabytes of pixels.
    if (static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) > kLargestPicture) {
        failLoading(nameForErrors, std::to_string(w) + " x " + std::to_string(h) + " pixels, more than the " +
                                       std::to_string(kLargestPicture) + " an image may have");
    }
    try {
        const std::unique_ptr<unsigned char, StbFree> decoded(
            stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4));
        if (!decoded) {
            const char* reason = stbi_failure_reason();
            failLoading(nameForErrors, reason && std::strcmp(reason, "outofmem") == 0 ? "not enough memory" : "");
        }
        const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
        pixels_.assign(decoded.get(), decoded.get() + count);
    } catch (const std::bad_alloc&) {
        failLoading(nameForErrors, "not enough memory");
    }
    width_ = w;
    height_ = h;
    markChanged();
}

std::vector<unsigned char> Bitmap::encodePng() const
{
    std::vector<unsigned char> png;
    const int ok = isEmpty()
                       ? 0
                       : stbi_write_png_to_func(&appendToVector, &png, width_, height_, 4, pixels_.data(), width_ * 4);
    if (ok == 0) {
        throw EBitmapSavingFailed("Saving bitmap failed.");
    }
    return png;
}

void Bitmap::saveToFile(const std::string& path) const
{
    if (const int error = writeAtomically(path, encodePng()); error != 0) {
        throwCreateError(path, error);
    }
}

int Bitmap::saveToNewFile(const std::function<std::string(int)>& nameFor) const
{
    const NewFileOutcome outcome = writeNewFile(encodePng(), nameFor);
    if (outcome.error != 0) {
        throwCreateError(outcome.path, outcome.error);
    }
    return outcome.taken;
}

Bitmap Bitmap::topLeft(int width, int height) const
{
    Bitmap part(std::min(width, width_), std::min(height, height_));
    const std::size_t rowBytes = static_cast<std::size_t>(part.width_) * 4;
    for (int y = 0; y < part.height_; ++y) {
        std::memcpy(part.pixels_.data() + rowBytes * static_cast<std::size_t>(y),
                    pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) * 4, rowBytes);
    }
    return part;
}

Rgba8 Bitmap::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        throw EArgumentOutOfRangeException("Argument out of range");
    }
    const std::uint8_t* p = &pixels_[offsetOf(x, y, width_)];
    return {p[0], p[1], p[2], p[3]};
}

void Bitmap::setPixel(int x, int y, Rgba8 c)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        throw EArgumentOutOfRangeException("Argument out of range");
    }
    std::uint8_t* p = &pixels_[offsetOf(x, y, width_)];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
    markChanged();
}

} // namespace engine::image
