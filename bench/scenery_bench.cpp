// What the moving scenery costs a running level. One frame (one physics step at 0.02 s) of level 1
// with its layout file's fish, gates and pick-ups, and range(0) selecting the scenery:
//   0  none: the floor the scenery's cost is measured against, in the same run
//   1  the level's own scenery, as shipped
//   2  500 movers of every kind (schools, patrollers, spinners, sprites), to show how cost grows
// Heap allocations per frame are counted over the timed frames, after a second of warm-up.
//
// BM_SceneryMoversAlone runs only the movers (no track, racer, physics contacts or menus) in an
// otherwise empty scene, so their own per-frame cost per mover reads directly.
#include <benchmark/benchmark.h>

#include "platform/audio/audio_backend.h"
#include "platform/core/objects.h"
#include "platform/harness/harness.h"
#include "platform/settings/settings.h"
#include "platform/ui/rect_transform.h"
#include "scenes/level_scene.h"
#include "scenes/scenery_builder.h"
#include "support/alloc_counter.h"
#include "support/start_run.h"

namespace {

using scenes::SceneryKind;
using scenes::SceneryLayout;
using scenes::SceneryMover;

// `count` movers spread along slots 1..9 on both sides of the track, every kind in turn; schools
// count as their number of fish.
SceneryLayout ManyMovers(int count) {
    SceneryLayout s;
    s.chains.push_back({"left", 2, {{-7, -3, -4}, {-7, -2, 4}, {-10, -3, 6}, {-11, -4, -3}}});
    s.chains.push_back({"right", 5, {{7, -3, -4}, {8, -2, 5}, {11, -4, 0}}});
    const SceneryKind kinds[] = {SceneryKind::Fish,     SceneryKind::Turtle,  SceneryKind::Ray,
                                 SceneryKind::Starfish, SceneryKind::Shell,   SceneryKind::Coral,
                                 SceneryKind::Urchin,   SceneryKind::Bubbles, SceneryKind::Light};
    int made = 0;
    for (int i = 0; made < count; ++i) {
        SceneryMover m;
        m.kind = kinds[i % 9];
        m.slot = 1 + i % 9;
        const float side = (i % 2 == 0) ? -1.0f : 1.0f;
        m.offset = {side * (5.0f + static_cast<float>(i % 7)), -2.0f - static_cast<float>(i % 4),
                    static_cast<float>(i % 5) - 2.0f};
        m.chain = i % 2;
        m.random = i % 4 == 1;
        m.sequence = !m.random;
        m.speed = m.kind == SceneryKind::Fish ? 5.0f : 2.0f;
        m.distanceOffSet = 30.0f;
        m.count = m.kind == SceneryKind::Fish ? std::min(5, count - made) : 1;
        m.angles = {0.0f, 0.3f, 0.0f};
        made += m.count;
        s.movers.push_back(m);
    }
    return s;
}

void BM_RunningLevelFrameWithScenery(benchmark::State& state) {
    engine::Settings::Open(":memory:");
    engine::Audio::UseSilentBackend();
    engine::Harness harness;
    scenes::LevelSceneOverrides level;
    level.layout = scenes::LevelLayoutLoader::Load(scenes::LevelLayoutLoader::PathForLevel(1));
    if (state.range(0) == 0) level.layout->scenery = {};
    if (state.range(0) == 2) level.layout->scenery = ManyMovers(500);
    const int movers = [&] {
        int n = 0;
        for (const SceneryMover& m : level.layout->scenery.movers) n += m.count;
        return n;
    }();
    harness.RegisterScene(1, "Level 1", [level] { scenes::BuildLevelScene(1, level); });
    harness.LoadScene(1);
    if (!bench::TapPlay(harness, state)) return;
    harness.Step(50);  // a second under way: every mover has started and drawn its speed
    const uint64_t before = bench::AllocationCount();
    int frames = 0;
    for (auto _ : state) {
        harness.Step();
        ++frames;
    }
    state.counters["movers"] = movers;
    state.counters["allocs/frame"] = static_cast<double>(bench::AllocationCount() - before) / frames;
}
BENCHMARK(BM_RunningLevelFrameWithScenery)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(150)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_SceneryMoversAlone(benchmark::State& state) {
    engine::Harness harness;
    const SceneryLayout scenery = ManyMovers(static_cast<int>(state.range(0)));
    harness.BuildScene([&scenery] {
        engine::GameObject::Create("MovingBody");
        auto cam = engine::GameObject::Create("Camera");
        scenes::SceneryBuilder builder;
        builder.looks = scenes::MakeSceneryLooks();
        builder.cam = cam;
        std::vector<engine::Vec3> slots;
        for (int i = 0; i < 12; ++i) slots.push_back({0.0f, 0.0f, 10.0f * static_cast<float>(i)});
        builder.Build(scenery, slots);
    });
    harness.Step(50);
    const uint64_t before = bench::AllocationCount();
    int frames = 0;
    for (auto _ : state) {
        harness.Step();
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(bench::AllocationCount() - before) / frames;
    state.counters["s/mover"] =
        benchmark::Counter(static_cast<double>(frames) * static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SceneryMoversAlone)
    ->Arg(50)
    ->Arg(500)
    ->Iterations(500)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
