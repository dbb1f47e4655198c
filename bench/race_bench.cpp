// One physics step (a 0.02 s frame) of the longest level, on its bare track, with the autoplay bot
// steering the player, raced against range(0) computer racers (0 is the floor: the same level and
// player without a race). Each arm builds its own scene and times frames once every racer is
// running; the per-step time is also given as a share of the 20 ms physics step it has to fit in,
// and heap allocations per step are counted after a warm-up. The bot's planning is left out of both.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/autoplay_bot.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/objects.h"
#include "platform/harness/harness.h"
#include "platform/settings/settings.h"
#include "racers/kx_npc_controller.h"
#include "scenes/level_scene.h"
#include "support/alloc_counter.h"

namespace {

constexpr int kLongestLevel = 10;
constexpr double kPhysicsStepUs = 20000.0;

void BM_RaceStep(benchmark::State& state) {
    engine::Settings::Open(":memory:");
    engine::Audio::UseSilentBackend();
    engine::Harness harness;
    scenes::LevelSceneOverrides race;
    race.layout = scenes::LevelLayout{};
    race.rivals = static_cast<int>(state.range(0));
    harness.RegisterScene(kLongestLevel, "Race", [race] { scenes::BuildLevelScene(kLongestLevel, race); });
    harness.SetSeed(3);
    harness.LoadScene(kLongestLevel);
    app::AutoplayBot bot;
    for (int i = 0; i < 120; ++i) {  // the bot presses PLAY; everyone is under way after the start
        bot.BeforeFrame();
        harness.Step();
    }
    auto spawner = engine::FindObjectOfType<KxNpcController>();
    if (spawner->Npcs().size() != static_cast<size_t>(state.range(0))) {
        state.SkipWithError("the race has not the racers asked for");
        return;
    }
    uint64_t allocations = 0;
    int steps = 0;
    using Clock = std::chrono::steady_clock;
    double totalUs = 0.0;
    for (auto _ : state) {
        bot.BeforeFrame();
        const uint64_t before = bench::AllocationCount();
        const Clock::time_point start = Clock::now();
        harness.Step();
        totalUs += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        allocations += bench::AllocationCount() - before;
        ++steps;
    }
    state.counters["us/step"] = totalUs / steps;
    state.counters["of_physics_step_%"] = 100.0 * totalUs / steps / kPhysicsStepUs;
    state.counters["allocs/step"] = static_cast<double>(allocations) / steps;
}
// 500 steps: 10 s of the run, well inside the level (300 units at 14 a second).
BENCHMARK(BM_RaceStep)->Arg(0)->Arg(15)->Iterations(500)->Unit(benchmark::kMicrosecond);

}  // namespace
