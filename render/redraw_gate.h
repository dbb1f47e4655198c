// Decides frame by frame whether the picture must be drawn again: only when what the renderers
// would draw differs from the frame on screen. The water's light plays on with real time, so a
// scene would never be still; it plays on while anything else on screen changes and for a moment
// after, then holds where it is until something changes again (taking up from there, without a
// jump). A paused game, a menu whose animations have ended and a scene where nothing moves are then
// drawn once and left on screen.
#pragma once

#include <cstdint>

namespace engine {

class RedrawGate {
  public:
    // How long the water plays on after the last other change.
    static constexpr int64_t kWaterPlaysOnUs = 1'000'000;

    struct Frame {
        bool draw;           // the picture differs from the one on screen (or drawing was forced)
        float waterSeconds;  // the water's time to draw it with
    };
    // One frame: `content` is the digest of all the renderers would draw but the water, `nowUs` the
    // real clock (the engine's unscaled time). `force` draws whatever the digest says.
    Frame Next(uint64_t content, int64_t nowUs, bool force);
    // What is on screen is no longer known (the window was hidden, resized or uncovered): the next
    // frame is drawn.
    void Forget() { _drawn = false; }

  private:
    bool _seen = false;
    uint64_t _lastContent = 0;
    int64_t _lastChangeUs = 0, _lastNowUs = 0;
    // The water's clock: real time less the time it held. While it never held it is the real clock.
    int64_t _waterUs = 0;
    bool _drawn = false;
    uint64_t _drawnContent = 0;
    int64_t _drawnWaterUs = 0;
};

}  // namespace engine
