// Huge-page advice reaches the kernel: a large buffer advised before it is filled is backed by huge pages,
// where the machine offers them on request.
#include "engine/core/HugePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool hugePagesOnRequest()
{
    std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string text;
    std::getline(mode, text);
    return text.find("[madvise]") != std::string::npos || text.find("[always]") != std::string::npos;
}

// AnonHugePages, in kB, of the mapping of this process that holds `address`.
long hugeKilobytesAround(const void* address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(maps, line)) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-') {
            inside = from <= at && at < to;
            continue;
        }
        if (inside && line.rfind("AnonHugePages:", 0) == 0)
            return std::stol(line.substr(14));
    }
    return -1;
}

} // namespace

TEST(HugePagesTest, AdvisedBufferIsBackedByHugePagesOnceFilled)
{
    if (!hugePagesOnRequest())
        GTEST_SKIP() << "this kernel gives no transparent huge pages on request";
    std::vector<std::uint8_t> buffer;
    buffer.reserve(std::size_t(12) << 20);
    engine::adviseHugePages(buffer.data(), buffer.capacity());
    buffer.resize(buffer.capacity(), 1);
    EXPECT_GE(hugeKilobytesAround(buffer.data() + buffer.size() / 2), 2048);
}
