// Stamps for content versions that are unique across the whole process.
#pragma once

#include <cstdint>

namespace engine {

// A stamp no other change has had. GPU copies are keyed by an object's address; with stamps unique across all
// objects, a new object at a reused address can never pass for the one whose data a copy still holds.
std::uint64_t nextChangeStamp();

} // namespace engine
