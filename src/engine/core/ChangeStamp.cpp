// The process-wide counter behind content stamps; atomic because background passes edit meshes too.
#include "engine/core/ChangeStamp.h"

#include <atomic>

namespace engine {

std::uint64_t nextChangeStamp()
{
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace engine
