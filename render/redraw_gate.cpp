/*
 * Compares each frame with the last one drawn, not the last one seen, and runs the water clock
 * beside the real one.
 */
#include "render/redraw_gate.h"

#include <algorithm>

namespace engine {

RedrawGate::Frame RedrawGate::Next(uint64_t content, int64_t nowUs, bool force) {
    const int64_t stepUs = std::max<int64_t>(0, nowUs - _lastNowUs);
    _lastNowUs = nowUs;
    if (!_seen || content != _lastContent) {
        _seen = true;
        _lastContent = content;
        _lastChangeUs = nowUs;
    }
    // 0.4 s after a change the water advances and so causes a draw; 1.2 s after, it holds.
    if (nowUs - _lastChangeUs <= kWaterPlaysOnUs) _waterUs += stepUs;
    const bool draw = force || !_drawn || content != _drawnContent || _waterUs != _drawnWaterUs;
    if (draw) {
        _drawn = true;
        _drawnContent = content;
        _drawnWaterUs = _waterUs;
    }
    // As the engine turns its microseconds into seconds.
    return {draw, static_cast<float>(static_cast<double>(_waterUs) / 1e6)};
}

}  // namespace engine
