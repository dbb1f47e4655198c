// Wall-clock frame times of a window-client run: the time to the first frame, and every frame after
// a warm-up, reported as median and 99th percentile counters of a benchmark.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

class FrameTimes {
  public:
    explicit FrameTimes(int warmupFrames = 1, size_t expected = 600) : _warmup(warmupFrames) {
        _frameMs.reserve(expected);
    }

    // Call after each frame with its number from 1.
    void AfterFrame(int frame) {
        const Clock::time_point now = Clock::now();
        if (frame == 1) _firstMs = Ms(now - _start);
        if (frame > _warmup) _frameMs.push_back(Ms(now - _last));
        _last = now;
    }

    bool empty() const { return _frameMs.empty(); }

    void Report(benchmark::State& state) {
        std::sort(_frameMs.begin(), _frameMs.end());
        state.counters["median_ms"] = _frameMs[_frameMs.size() / 2];
        state.counters["p99_ms"] = _frameMs[_frameMs.size() * 99 / 100];
        state.counters["first_frame_ms"] = _firstMs;
    }

  private:
    using Clock = std::chrono::steady_clock;
    static double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

    int _warmup;
    std::vector<double> _frameMs;
    Clock::time_point _start = Clock::now();
    Clock::time_point _last = _start;
    double _firstMs = 0.0;
};

}  // namespace bench
