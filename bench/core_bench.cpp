// One engine frame of a scene with 1,000 components that update every frame and every fixed step;
// destroying a scene of many root objects (its cost per object should not grow with their number).
#include <benchmark/benchmark.h>

#include "platform/core/objects.h"
#include "support/alloc_counter.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += engine::Time::deltaTime(); }
    void FixedUpdate() override { transform().SetLocalPosition({angle, 0, 0}); }
};

void BM_FrameWith1000Components(benchmark::State& state) {
    engine::Engine::Reset();
    for (int i = 0; i < 1000; ++i) engine::GameObject::Create("spinner")->AddComponent<Spinner>();
    engine::Engine::Frame(20000);  // Start, then steady state
    uint64_t before = bench::AllocationCount();
    for (auto _ : state) engine::Engine::Frame(20000);
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    engine::Engine::Reset();
}
BENCHMARK(BM_FrameWith1000Components);

// A scene of N roots with a child each, unloaded: every root's hierarchy is destroyed in turn.
// The time per object is the figure: flat when removal is linear, growing with N when each
// destruction walks the whole scene.
void BM_UnloadSceneOfManyRoots(benchmark::State& state) {
    const int roots = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Reset();
        engine::SceneManager::ClearBuild();
        engine::SceneManager::RegisterScene(0, "Empty", [] {});
        for (int i = 0; i < roots; ++i) {
            auto root = engine::GameObject::Create("root");
            engine::GameObject::Create("child", &root->transform());
        }
        state.ResumeTiming();
        engine::SceneManager::LoadSceneNow(0);
    }
    state.SetItemsProcessed(state.iterations() * roots * 2);
    engine::Engine::Reset();
    engine::SceneManager::ClearBuild();
}
BENCHMARK(BM_UnloadSceneOfManyRoots)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
