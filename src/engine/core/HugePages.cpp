// madvise(MADV_HUGEPAGE) over the whole huge pages of a range.
#include "engine/core/HugePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace engine {

void adviseHugePages(void* begin, std::size_t bytes)
{
    constexpr std::uintptr_t hugePage = std::uintptr_t(2) << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(begin);
    const std::uintptr_t first = (start + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t last = (start + bytes) & ~(hugePage - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

} // namespace engine
