// Keeps the CPU from running ahead of the GPU: a sync object follows each presented frame, and
// once more than `maxInFlight` frames are still being drawn, the oldest is waited for. Without it
// a software renderer is handed frames faster than it draws them, and its queue (and memory)
// grows without end.
//
// In a browser a client wait may not block (WebGL allows a timeout of 0 only): there the fences
// are polled, and the browser's own frame pacing bounds the queue.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

class FrameFence {
  public:
    static constexpr int kMostInFlight = 3;

    // `maxInFlight` frames may be drawing while the next one is built (1: wait for each frame).
    explicit FrameFence(int maxInFlight = 2);
    ~FrameFence();
    FrameFence(const FrameFence&) = delete;
    FrameFence& operator=(const FrameFence&) = delete;

    // Call after the frame's last command (the swap). Needs the frame's GL context current.
    void FrameSubmitted();
    // Frames known to be drawn completely so far.
    int64_t framesDrawn() const { return _drawn; }
    // Frames submitted whose drawing has not been seen to end.
    int inFlight() const { return _count; }
    int maxInFlight() const { return _max; }

  private:
    // Waits for (or, where waits may not block, polls) the oldest fence; true when it was drawn.
    bool RetireOldest(bool block);

    std::array<void*, kMostInFlight + 1> _ring{};  // GLsync, oldest at _head
    int _head = 0, _count = 0, _max;
    int64_t _drawn = 0;
};

}  // namespace engine
