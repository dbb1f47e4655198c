// Storage for the frames of timed routines. Routines start all the time (a health bar glides to
// every new value), so their frames come from free lists of a few size classes and are reused,
// instead of reaching the heap each time. Idle frames are poisoned for the address sanitizer.
#pragma once

#include <cstddef>

namespace engine {

void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;
// Makes a stock of idle frames of the smaller sizes and room in the free lists, so that routines
// started during play reach the heap only when more run at once than ever before.
void ReserveRoutineFrames();

}  // namespace engine
