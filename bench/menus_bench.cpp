// The frame in which a won level's win panel first shows: the reward panel pays, and the rank ladder
// builds its hundred rows from the template and lays them out. Compared with the frames just before
// it in the same scene (the run over, the win panel on its way), measured in the same iterations.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/audio/audio_backend.h"
#include "platform/harness/harness.h"
#include "platform/settings/settings.h"
#include "scenes/game_build.h"
#include "ui/ui_manager.h"

namespace {

void BM_WinPanelWithRankLadderFirstFrame(benchmark::State& state) {
    engine::Settings::Open(":memory:");
    engine::Audio::UseSilentBackend();
    engine::Harness harness;
    using Clock = std::chrono::steady_clock;
    double showMs = 0.0, waitMs = 0.0;
    int waits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        harness.Reset();
        scenes::RegisterGameBuild();
        harness.LoadScene(1);
        harness.Step(5);
        UIManager::instance->winner = true;
        state.ResumeTiming();
        while (!UIManager::instance->Win->activeSelf()) {
            const Clock::time_point start = Clock::now();
            harness.Step();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (UIManager::instance->Win->activeSelf()) {
                showMs += ms;
            } else {
                waitMs += ms;
                ++waits;
            }
        }
        // The first frame of the panel itself: the ladder starts with the components it shows.
        const Clock::time_point start = Clock::now();
        harness.Step();
        showMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    state.counters["show_frames_ms"] = showMs / static_cast<double>(state.iterations());
    state.counters["waiting_frame_ms"] = waits > 0 ? waitMs / waits : 0.0;
}
BENCHMARK(BM_WinPanelWithRankLadderFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
