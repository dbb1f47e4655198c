// What the headless and window runs call around every frame, so that a recorder can write the run
// down and a player can feed a recorded one. A run without either calls nothing.
#pragma once

#include <cstdint>

namespace replay {

class FrameTap {
  public:
    virtual ~FrameTap() = default;
    // Before the frame's input is gathered (a player injects the recorded events here).
    virtual void BeforeFrame() {}
    // The delta the frame runs with, given the measured one.
    virtual int64_t FrameDelta(int64_t measuredUs) { return measuredUs; }
    // After the frame (checkpoints).
    virtual void AfterFrame() {}
    // The window lost or regained focus (called before the game's own reaction to it).
    virtual void FocusChanged(bool /*gained*/) {}
    // No more frames to run (a player at the end of its recording, or after a mismatch).
    virtual bool Finished() const { return false; }
};

}  // namespace replay
