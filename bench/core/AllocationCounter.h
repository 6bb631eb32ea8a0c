// Counts every heap allocation of the program (global operator new is replaced in
// AllocationCounter.cpp), so a benchmark can show that a warmed-up frame allocates nothing.
#pragma once

#include <cstdint>

namespace zd::bench {

/// Allocations made by the whole program so far.
uint64_t allocationCount();

} // namespace zd::bench
