// Asking the kernel to back a large buffer with huge pages before it is first written.
#pragma once

#include <cstddef>

namespace engine {

// Advises transparent huge pages for the 2 MB-aligned part of [begin, begin + bytes), so that filling it costs a
// page fault per 2 MB instead of one per 4 kB; on this kind of virtual machine the faults, not the writes, are
// most of the time it takes to fill tens of megabytes of fresh memory. Only advice: where the kernel offers no
// huge pages nothing changes.
void adviseHugePages(void* begin, std::size_t bytes);

} // namespace engine
