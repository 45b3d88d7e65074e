// Writing a file without a name, then linking it under the first free name of a sequence.
#include "engine/core/NewFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace engine {

namespace {

struct FileDescriptor {
    int fd;
    ~FileDescriptor() { ::close(fd); }
};

// The whole of the bytes written and flushed, with the permissions of a file made by open(); 0 or an errno.
int writeAndFlush(int fd, const std::vector<unsigned char>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno != EINTR)
            return errno;
        done += put > 0 ? static_cast<std::size_t>(put) : 0;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return ::fchmod(fd, 0666 & ~mask) == 0 && ::fsync(fd) == 0 ? 0 : errno;
}

bool cannotMakeNamelessFiles(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

} // namespace

NewFileOutcome writeNewFile(const std::vector<unsigned char>& bytes, const std::function<std::string(int)>& nameFor)
{
    NewFileOutcome outcome{-1, 0, nameFor(0)};
    if (outcome.path.empty())
        return {-1, EEXIST, outcome.path};
    const std::filesystem::path folder = std::filesystem::path(outcome.path).parent_path();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    std::string temporary;
    if (fd < 0 && cannotMakeNamelessFiles(errno)) {
        temporary = outcome.path + ".tmp-XXXXXX";
        fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    }
    if (fd < 0)
        return {-1, errno, outcome.path};
    const FileDescriptor file{fd};
    outcome.error = writeAndFlush(fd, bytes);
    // A nameless file is reached for linking through its descriptor's entry in /proc.
    const std::string source = temporary.empty() ? "/proc/self/fd/" + std::to_string(fd) : temporary;
    for (int k = 0; outcome.error == 0 && outcome.taken < 0; ++k) {
        std::string name = nameFor(k);
        if (name.empty()) {
            outcome.error = EEXIST;
        } else if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            outcome.taken = k;
        } else if (errno != EEXIST) {
            outcome.error = errno;
        }
        if (!name.empty())
            outcome.path = std::move(name);
    }
    if (!temporary.empty())
        ::unlink(temporary.c_str());
    return outcome;
}

} // namespace engine
