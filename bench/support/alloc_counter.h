// Counts heap allocations made through operator new in a benchmark executable that links
// alloc_counter.cpp, so a benchmark can report allocations per iteration.
#pragma once

#include <cstdint>

namespace bench {
uint64_t AllocationCount();
// Blocks allocated through operator new and not yet released.
int64_t LiveAllocationCount();
}  // namespace bench
