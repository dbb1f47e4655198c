// One engine frame of a scene with 1,000 components that update every frame and every fixed step.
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

}  // namespace
