// What recording a run costs. The bot plays level 10 (the longest) at 60 frames a second; every
// frame the engine runs it (the floor), and with range(0) = 1 a replay recorder also writes the
// frame's pointer events and delta and, after each whole second of game time, a state hash. The
// recorder's own time is reported as a share of the frame's ("recorder_share"), with heap
// allocations per frame inside the recorder. Without a recorder the run calls none of it.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/autoplay_bot.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/engine.h"
#include "platform/harness/harness.h"
#include "platform/settings/settings.h"
#include "replay/replay_recorder.h"
#include "replay/state_hash.h"
#include "scenes/game_build.h"
#include "support/alloc_counter.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int64_t kFrameUs = 16667;
constexpr int kLevel = 10;

void BM_LevelFrameWithRecorder(benchmark::State& state) {
    const bool record = state.range(0) == 1;
    engine::Settings::Open(":memory:");
    engine::Audio::UseSilentBackend();
    engine::Harness harness;
    scenes::RegisterGameBuild();
    const std::string path =
        (std::filesystem::temp_directory_path() / ("reef_replay_bench_" + std::to_string(::getpid())))
            .string();
    std::unique_ptr<replay::ReplayRecorder> recorder;
    std::string error;
    if (record && !(recorder = replay::ReplayRecorder::Open(path, 1, kLevel, true, std::nullopt, error))) {
        state.SkipWithError(error.c_str());
        return;
    }
    harness.LoadScene(kLevel);
    app::AutoplayBot bot;
    double frameSeconds = 0.0, recorderSeconds = 0.0;
    uint64_t recorderAllocs = 0;
    for (auto _ : state) {
        bot.BeforeFrame();  // outside both timings: the bot stands for the finger
        const Clock::time_point start = Clock::now();
        uint64_t allocs = bench::AllocationCount();
        const int64_t delta = recorder ? recorder->FrameDelta(kFrameUs) : kFrameUs;
        recorderAllocs += bench::AllocationCount() - allocs;
        const Clock::time_point framed = Clock::now();
        engine::Engine::Frame(delta);
        const Clock::time_point ran = Clock::now();
        allocs = bench::AllocationCount();
        if (recorder) recorder->AfterFrame();
        recorderAllocs += bench::AllocationCount() - allocs;
        const Clock::time_point end = Clock::now();
        frameSeconds += std::chrono::duration<double>(ran - framed).count();
        recorderSeconds += std::chrono::duration<double>((framed - start) + (end - ran)).count();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_us"] = frameSeconds / n * 1e6;
    state.counters["recorder_us"] = recorderSeconds / n * 1e6;
    state.counters["recorder_share"] = recorderSeconds / frameSeconds;
    state.counters["recorder_allocs/frame"] = static_cast<double>(recorderAllocs) / n;
    if (recorder) recorder->Finish();
    recorder.reset();
    std::filesystem::remove(path);
}
// 20 s of the level: past the start, through the fish, gates and gaps of its first two thirds.
BENCHMARK(BM_LevelFrameWithRecorder)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// One state hash of a running level (taken once a second while recording).
void BM_StateHashOfARunningLevel(benchmark::State& state) {
    engine::Settings::Open(":memory:");
    engine::Audio::UseSilentBackend();
    engine::Harness harness;
    scenes::RegisterGameBuild();
    harness.LoadScene(kLevel);
    app::AutoplayBot bot;
    for (int i = 0; i < 120; ++i) {
        bot.BeforeFrame();
        engine::Engine::Frame(kFrameUs);
    }
    for (auto _ : state) benchmark::DoNotOptimize(replay::StateHash::Take().Combined());
    state.counters["objects"] = static_cast<double>(engine::Engine::ActiveScene().objects().size());
}
BENCHMARK(BM_StateHashOfARunningLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
