// The canvases' update in the frames of a running level, against Bullet's step of the same frames:
// the bot plays level 1 (the HUD's score, pop-ups, health and progress change as it eats), and the
// engine's canvas hook is timed. range(0) = 0: the update as the engine runs it, laying out only
// what changed; range(0) = 1: every rectangle of every canvas laid out again each frame, as before
// change tracking (the same results, so the bot plays the same run). A second update in the same
// frame, as the window client makes before drawing, is timed apart (second_us): nothing changed.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/autoplay_bot.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/engine.h"
#include "platform/harness/harness.h"
#include "platform/physics/physics_world.h"
#include "platform/settings/settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"
#include "scenes/game_build.h"

namespace {

using Clock = std::chrono::steady_clock;

int64_t NanosecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
}

void LayOutEverything() {
    engine::Canvas::ForceUpdateCanvases();  // fits the canvases to the screen
    for (engine::Canvas* canvas : engine::Canvas::enabledCanvases()) {
        if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
        engine::LayoutRebuilder::RebuildHierarchy(canvas->transform());
        engine::RectTransform::SyncHierarchy(canvas->transform());
    }
}

void BM_CanvasUpdateInARunningFrame(benchmark::State& state) {
    const bool everything = state.range(0) == 1;
    engine::Settings::Open(":memory:");
    engine::Audio::UseSilentBackend();
    engine::Harness harness;
    scenes::RegisterGameBuild();
    harness.SetSeed(7);
    harness.LoadScene(1);
    harness.log().SetRecording(false);
    app::AutoplayBot bot;
    for (int i = 0; i < 80; ++i) {  // the title, the PLAY tap and the start of the run
        bot.BeforeFrame();
        harness.Step();
    }
    int64_t layoutNs = 0;
    engine::Engine::SetHook(engine::EngineHook::Canvases, [&layoutNs, everything] {
        const Clock::time_point start = Clock::now();
        if (everything)
            LayOutEverything();
        else
            engine::Canvas::ForceUpdateCanvases();
        layoutNs += NanosecondsSince(start);
    });
    const engine::PhysicsWorld& physics = engine::PhysicsWorld::Instance();
    const int64_t bulletBefore = physics.simulationNanoseconds();
    int64_t secondNs = 0;
    int frames = 0;
    for (auto _ : state) {
        bot.BeforeFrame();
        const int64_t layoutBefore = layoutNs;
        harness.Step();
        const Clock::time_point start = Clock::now();
        if (everything)
            LayOutEverything();
        else
            engine::Canvas::ForceUpdateCanvases();
        const int64_t second = NanosecondsSince(start);
        secondNs += second;
        ++frames;
        state.SetIterationTime(static_cast<double>(layoutNs - layoutBefore + second) / 1e9);
    }
    engine::Engine::SetHook(engine::EngineHook::Canvases, [] { engine::Canvas::ForceUpdateCanvases(); });
    const double bulletUs =
        static_cast<double>(physics.simulationNanoseconds() - bulletBefore) / 1e3 / frames;
    const double layoutUs = static_cast<double>(layoutNs) / 1e3 / frames;
    state.counters["layout_us"] = layoutUs;
    state.counters["second_us"] = static_cast<double>(secondNs) / 1e3 / frames;
    state.counters["bullet_us"] = bulletUs;
    state.counters["layout/bullet"] = bulletUs > 0.0 ? layoutUs / bulletUs : 0.0;
}
BENCHMARK(BM_CanvasUpdateInARunningFrame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(400)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
