/*
 * Replaces the program's global operator new and delete with versions built on malloc and free
 * that keep two process-wide tallies. A benchmark reads the allocation count before and after its
 * timed loop and subtracts, so the absolute value, which includes everything since launch, does
 * not matter.
 */
#include "support/alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> allocations{0};
std::atomic<uint64_t> releases{0};
void Release(void* p) noexcept {
    // Deleting a null pointer is legal and frees nothing, so it must not count as a release.
    if (p) releases.fetch_add(1, std::memory_order_relaxed);
    std::free(p);
}
}  // namespace

namespace bench {
uint64_t AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}
int64_t LiveAllocationCount() {
    return static_cast<int64_t>(allocations.load(std::memory_order_relaxed)) -
           static_cast<int64_t>(releases.load(std::memory_order_relaxed));
}
}  // namespace bench

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory here; a zero-byte request
    // therefore takes one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwards without counting, so an array adds one allocation, not two.
    return ::operator new(size);
}
// The no-throw forms (std::stable_sort's buffer, for one) come here too, so that every block is
// counted and freed by the same pair.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return ::operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}
