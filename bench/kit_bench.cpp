// Costs of the kit's per-step operations: path sampling, one channel notification, and pool
// hand-out and return. Every benchmark reports the heap allocations per iteration, counted by
// the replaced global operator new below; the steady state must show 0.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "kit/events/observable.h"
#include "kit/math/eval_point.h"
#include "kit/pool/pool.h"
#include "platform/core/objects.h"
#include "track/interpolation_table.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Kept out of line so that the compiler does not pair an inlined free() with operator new.
[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// Counts allocations made inside the timed loop and reports them per iteration.
class AllocationCounter {
  public:
    explicit AllocationCounter(benchmark::State& state) : _state(state), _start(g_allocations.load()) {}
    ~AllocationCounter() {
        double made = static_cast<double>(g_allocations.load() - _start);
        _state.counters["allocs/iter"] = benchmark::Counter(made / static_cast<double>(_state.iterations()));
    }

  private:
    benchmark::State& _state;
    long _start;
};

// A winding path of n points, about 5 units apart.
std::vector<engine::Vec3> WindingPath(int n) {
    std::vector<engine::Vec3> points;
    for (int i = 0; i < n; ++i)
        points.push_back({(i % 4 == 1) ? 2.0f : 0.0f, 0.0f, 5.0f * static_cast<float>(i)});
    return points;
}

// Evaluate(t) over the whole path: the walk from the first entry grows with the position.
void BM_EvaluateT(benchmark::State& state) {
    InterpolationTable table;
    table.InitializePoints(WindingPath(static_cast<int>(state.range(0))));
    float t = 0.0f;
    AllocationCounter allocations(state);
    for (auto _ : state) {
        EvalPoint e = table.Evaluate(t);
        benchmark::DoNotOptimize(e);
        t += 0.000731f;
        if (t > 1.0f) t -= 1.0f;
    }
}
BENCHMARK(BM_EvaluateT)->Arg(40)->Arg(400);

struct Target {
    void OnPoint(EvalPoint p) { sum += p.Point.z; }
    float sum = 0.0f;
};

void BM_NotifyThreeObservers(benchmark::State& state) {
    Kelvo::Events::Observable<EvalPoint> channel(Kelvo::Events::ObserverType::Parameter);
    std::vector<std::shared_ptr<Target>> targets;
    for (int i = 0; i < 3; ++i) {
        targets.push_back(std::make_shared<Target>());
        channel += Kelvo::Events::Bind(targets.back(), &Target::OnPoint);
    }
    EvalPoint point({0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f});
    AllocationCounter allocations(state);
    for (auto _ : state) {
        channel.Fire(point);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(targets[0]->sum);
}
BENCHMARK(BM_NotifyThreeObservers);

// One platform handed out, activated and returned, on a pool already at its working size.
void BM_PoolGetAdd(benchmark::State& state) {
    engine::PrefabRef platform =
        engine::MakePrefab("Platform", [] { return engine::GameObject::Create("Platform"); });
    engine::Ref<engine::GameObject> parent = engine::GameObject::Create("Pools");
    Kelvo::ResourcePool::Pool<engine::GameObject> pool(&parent->transform(), platform, 20, 30);
    for (int i = 0; i < 100; ++i) pool.Add(pool.Get());  // reach the working size
    {
        AllocationCounter allocations(state);
        for (auto _ : state) {
            engine::Ref<engine::GameObject> item = pool.Get();
            item->SetActive(true);
            pool.Add(item);
        }
    }
    state.counters["idle"] = pool.IdleCount();
}
BENCHMARK(BM_PoolGetAdd);

}  // namespace
