#include "platform/core/routine_frame_pool.h"

#include <sanitizer/asan_interface.h>

#include <array>
#include <new>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled; larger ones use the heap

// Idle frames by size class. Held for the whole process, past static destruction, so that routines
// destroyed late still have somewhere to go: a frame taken once is reused, never freed.
std::array<std::vector<void*>, kClasses>& FreeLists() {
    static auto* lists = new std::array<std::vector<void*>, kClasses>();
    return *lists;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kClassBytes - 1) / kClassBytes - 1;
}

}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    auto& list = FreeLists()[c];
    if (list.empty()) return ::operator new((c + 1) * kClassBytes);
    void* frame = list.back();
    list.pop_back();
    ASAN_UNPOISON_MEMORY_REGION(frame, (c + 1) * kClassBytes);
    return frame;
}

void ReserveRoutineFrames() {
    constexpr std::size_t kStockedClasses = 16;  // frames up to 1 KiB
    constexpr std::size_t kStockPerClass = 16;
    constexpr std::size_t kListRoom = 64;
    for (std::size_t c = 0; c < kClasses; ++c) {
        auto& list = FreeLists()[c];
        if (list.capacity() < kListRoom) list.reserve(kListRoom);
        if (c >= kStockedClasses) continue;
        while (list.size() < kStockPerClass) {
            void* frame = ::operator new((c + 1) * kClassBytes);
            ASAN_POISON_MEMORY_REGION(frame, (c + 1) * kClassBytes);
            list.push_back(frame);
        }
    }
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    try {
        FreeLists()[c].push_back(frame);
        // An idle frame is off limits: the address sanitizer reports any use of it, as for the heap.
        ASAN_POISON_MEMORY_REGION(frame, (c + 1) * kClassBytes);
    } catch (...) {
        ::operator delete(frame);  // the free list could not grow: give the frame back instead
    }
}

}  // namespace engine
