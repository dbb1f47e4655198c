// Building the longest level's scene (build index 10, 300 units of track) from the level template:
// its objects (track pools, player, camera rig, menus, managers) and its first frame, in which the
// game manager generates the track and parks the fish, and the level's fish, gates and pick-ups are
// placed. Reported in ms, with the two halves as counters. The same seed every time, so every
// iteration lays the same track; the previous scene is cleared outside the timing.
//
// The racing hub keeps every earlier scene's level controller, player racer and camera registered
// (its channels never drop a handler), and each new path and follow point reaches all of them, so
// every further scene in a process builds a little slower (measured: about 0.3 ms more per thousand
// earlier scenes). The run is therefore a fixed 200 scenes, more than a long play session loads.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/autoplay_bot.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/harness/harness.h"
#include "platform/physics/physics_world.h"
#include "platform/settings/settings.h"
#include "platform/ui/rect_transform.h"
#include "scenes/game_build.h"
#include "scenes/level_scene.h"
#include "support/alloc_counter.h"
#include "support/level_run.h"
#include "support/start_run.h"
#include "ui/ui_manager.h"

namespace {

constexpr int kLongestLevel = 10;

void BM_BuildLongestLevelScene(benchmark::State& state) {
    engine::Settings::Open(":memory:");  // never the player's progress
    engine::Audio::UseSilentBackend();
    scenes::SharedConfig();  // the tuning file is read once per process, not per scene
    engine::Harness harness;
    using Clock = std::chrono::steady_clock;
    double constructMs = 0.0, firstFrameMs = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        harness.Reset();
        scenes::RegisterGameBuild();
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        harness.LoadScene(kLongestLevel);
        const Clock::time_point built = Clock::now();
        harness.Step();
        const Clock::time_point framed = Clock::now();
        constructMs += std::chrono::duration<double, std::milli>(built - start).count();
        firstFrameMs += std::chrono::duration<double, std::milli>(framed - built).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["objects_ms"] = constructMs / n;
    state.counters["first_frame_ms"] = firstFrameMs / n;
}
BENCHMARK(BM_BuildLongestLevelScene)->Unit(benchmark::kMillisecond)->Iterations(200);

// The same build as the first one in a process: whatever is made once (the tuning file, meshes,
// registries) is made here. Meaningful only as the first benchmark of its process, so it is run
// alone: level_bench --benchmark_filter=BM_FirstBuildLongestLevel (tools/bench.sh does). The same
// build is then repeated in the same process, and its median is the floor the first is set against.
void BM_FirstBuildLongestLevel(benchmark::State& state) {
    engine::Settings::Open(":memory:");
    engine::Audio::UseSilentBackend();
    engine::Harness harness;
    using Clock = std::chrono::steady_clock;
    const auto build = [&harness] {
        const Clock::time_point start = Clock::now();
        scenes::RegisterGameBuild();
        harness.LoadScene(kLongestLevel);
        harness.Step();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    double first = 0.0;
    for (auto _ : state) first = build();
    std::vector<double> warm;
    for (int i = 0; i < 21; ++i) {
        harness.Reset();
        warm.push_back(build());
    }
    std::nth_element(warm.begin(), warm.begin() + 10, warm.end());
    state.counters["first_build_ms"] = first;
    state.counters["warm_build_ms"] = warm[10];
    state.counters["first/warm"] = first / warm[10];
}
BENCHMARK(BM_FirstBuildLongestLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

namespace {

// One frame of a running level (one physics step at 0.02 s), everything included: input, the racer,
// contacts, routines, tweens, menus. Level 1 as shipped (range(0) = 1: fish are eaten, so puffs are
// copied and pulses tweened) or on a bare track (range(0) = 0: only the health drain's log lines
// every 0.5 s). The timed frames are taken once the run is under way; heap allocations are counted.
void BM_RunningLevelFrame(benchmark::State& state) {
    engine::Settings::Open(":memory:");
    engine::Audio::UseSilentBackend();
    engine::Harness harness;
    if (state.range(0) == 1) {
        scenes::RegisterGameBuild();
    } else {
        scenes::LevelSceneOverrides bare;
        bare.layout = scenes::LevelLayout{};
        harness.RegisterScene(1, "Bare", [bare] { scenes::BuildLevelScene(1, bare); });
    }
    harness.LoadScene(1);
    if (!bench::TapPlay(harness, state)) return;
    harness.Step(60);  // past the start: acceleration ramp, first drains
    const uint64_t before = bench::AllocationCount();
    int frames = 0;
    for (auto _ : state) {
        harness.Step();
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(bench::AllocationCount() - before) / frames;
}
BENCHMARK(BM_RunningLevelFrame)->Arg(1)->Arg(0)->Iterations(150);

}  // namespace

namespace {

// A running level's frame against Bullet's step of the same scene: the bot plays the level (it eats
// fish, takes gates and crosses gaps), each frame is timed, and the time spent inside Bullet's
// stepSimulation is taken from the physics world. game_us is everything else in the frame; the
// bot's own planning runs between the timed frames. Heap allocations inside the frames are counted.
//
// Only frames of the run itself are timed. A run is shorter than the timed frames (level 1 gives
// about 435 after its start), so when the run is over (won, lost, or another scene opened) the level is
// loaded again with the same seed and started afresh outside the timing. The win display, the lose panel and
// level loads are thus no part of the figures.
void BM_RunningFrameAgainstPhysics(benchmark::State& state) {
    engine::Settings::Open(":memory:");
    engine::Audio::UseSilentBackend();
    engine::Harness harness;
    scenes::RegisterGameBuild();
    harness.log().SetRecording(false);
    bench::LevelRun run{harness, static_cast<int>(state.range(0)), {}};
    run.Start();
    using Clock = std::chrono::steady_clock;
    const engine::PhysicsWorld& physics = engine::PhysicsWorld::Instance();
    int64_t frameNs = 0, bulletNs = 0;
    uint64_t allocations = 0;
    int frames = 0, starts = 1;
    // Per-frame figures too, for medians: a frame that another process interrupted moves the
    // means a lot on a shared machine, the medians hardly.
    std::vector<int64_t> gameNsPerFrame, bulletNsPerFrame;
    gameNsPerFrame.reserve(static_cast<size_t>(state.max_iterations));
    bulletNsPerFrame.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        if (!run.Running()) {
            run.Start();
            ++starts;
        }
        run.bot.BeforeFrame();
        const int64_t bulletBefore = physics.simulationNanoseconds();
        const uint64_t allocsBefore = bench::AllocationCount();
        const Clock::time_point start = Clock::now();
        harness.Step();
        const Clock::time_point end = Clock::now();
        allocations += bench::AllocationCount() - allocsBefore;
        const int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count();
        const int64_t inBullet = physics.simulationNanoseconds() - bulletBefore;
        frameNs += ns;
        bulletNs += inBullet;
        gameNsPerFrame.push_back(ns - inBullet);
        bulletNsPerFrame.push_back(inBullet);
        ++frames;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    const double bulletUs = static_cast<double>(bulletNs) / 1e3 / frames;
    const double gameUs = static_cast<double>(frameNs - bulletNs) / 1e3 / frames;
    state.counters["game_us"] = gameUs;
    state.counters["bullet_us"] = bulletUs;
    state.counters["game/bullet"] = bulletUs > 0.0 ? gameUs / bulletUs : 0.0;
    const auto median = [](std::vector<int64_t>& v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return static_cast<double>(v[v.size() / 2]) / 1e3;
    };
    const double gameMedianUs = median(gameNsPerFrame), bulletMedianUs = median(bulletNsPerFrame);
    state.counters["game_median_us"] = gameMedianUs;
    state.counters["bullet_median_us"] = bulletMedianUs;
    state.counters["game/bullet_median"] = bulletMedianUs > 0.0 ? gameMedianUs / bulletMedianUs : 0.0;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    state.counters["runs"] = starts;
}
BENCHMARK(BM_RunningFrameAgainstPhysics)
    ->Arg(1)
    ->Arg(10)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Memory over many level loads in one process: the ten levels in turn, each built and run for two
// frames (its track generated, its path published). Heap in use and live blocks after the first
// load and after the last; the growth is what every further level leaves behind.
int64_t HeapInUseBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
}

void BM_MemoryAfterLevelLoads(benchmark::State& state) {
    engine::Settings::Open(":memory:");
    engine::Audio::UseSilentBackend();
    scenes::SharedConfig();
    engine::Harness harness;
    scenes::RegisterGameBuild();
    harness.log().SetRecording(false);
    const int loads = static_cast<int>(state.range(0));
    int64_t firstBytes = 0, firstBlocks = 0;
    for (auto _ : state) {
        for (int i = 0; i < loads; ++i) {
            harness.LoadScene(1 + i % scenes::kLevelCount);
            harness.Step(2);
            if (i == 0) {
                firstBytes = HeapInUseBytes();
                firstBlocks = bench::LiveAllocationCount();
            }
        }
    }
    const double further = loads - 1;
    state.counters["grown_mb"] = static_cast<double>(HeapInUseBytes() - firstBytes) / (1024.0 * 1024.0);
    state.counters["bytes/load"] = static_cast<double>(HeapInUseBytes() - firstBytes) / further;
    state.counters["blocks/load"] = static_cast<double>(bench::LiveAllocationCount() - firstBlocks) / further;
}
BENCHMARK(BM_MemoryAfterLevelLoads)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
