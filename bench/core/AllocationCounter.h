// Counts every heap allocation of the program (global operator new is replaced in
// AllocationCounter.cpp), so a benchmark can show that a warmed-up frame allocates nothing.
#pragma once

#include <cstdint>

namespace zd::bench {

/// Allocations made by the whole program so far.
uint64_t allocationCount();
/// Counts one allocation made through a library's own allocator hook.
void noteAllocation();
/// A zero count means nothing unless the replaced operator new is the one in use.
bool allocationCounterInstalled();

} // namespace zd::bench
