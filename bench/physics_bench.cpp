// One fixed step of a level-sized physics scene: 60 static platform boxes, 40 static spheres beside
// the path, 10 trigger gates, and the player's body (a solid sphere with a trigger head) moved along
// the track by MovePosition every step, as the racer does. Contact dispatch is included. Counts the
// heap allocations per step after warm-up, both our own (operator new) and Bullet's (its allocator).
#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>

#include "content/game_layers.h"
#include "platform/core/objects.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/alloc_counter.h"
#include "support/level_colliders.h"

namespace {

std::atomic<uint64_t> bulletAllocations{0};
std::atomic<int64_t> bulletLive{0};  // blocks held by Bullet: shows whether its allocations pile up
void* CountedBulletAlloc(size_t size) {
    bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    bulletLive.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void BulletFree(void* p) {
    if (p) bulletLive.fetch_sub(1, std::memory_order_relaxed);
    std::free(p);
}
// Installed before any Bullet allocation so every block goes through the same pair.
const bool installed = [] {
    btAlignedAllocSetCustom(CountedBulletAlloc, BulletFree);
    return true;
}();

constexpr float kTrackLength = 300.0f;
constexpr float kSpeed = 10.0f;

struct Counter : engine::Component {
    int events = 0;
    void OnTriggerEnter(engine::Collider&) override { ++events; }
    void OnTriggerStay(engine::Collider&) override { ++events; }
    void OnTriggerExit(engine::Collider&) override { ++events; }
    void OnCollisionEnter(const engine::Collision&) override { ++events; }
};

// Forward along the track each step; back to the start at the end.
struct Runner : engine::Component {
    void FixedUpdate() override {
        auto rb = GetComponent<engine::Rigidbody>();
        engine::Vec3 p = rb->position();
        if (p.z > kTrackLength - 5.0f)
            transform().SetPosition({0, 0.5f, 2.0f});
        else
            rb->MovePosition(p + engine::Vec3{0, 0, kSpeed * engine::Time::fixedDeltaTime()});
    }
};

void BuildLevel() {
    using namespace engine;
    bench::BuildLevelColliders();
    auto player = GameObject::Create("Player");
    player->layer = content::GameLayers::Player;
    player->transform().SetPosition({0, 0.5f, 2.0f});
    player->AddComponent<SphereCollider>(0.5f);
    auto body = player->AddComponent<Rigidbody>();
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    auto head = GameObject::Create("Head", &player->transform());
    head->layer = content::GameLayers::PlayerHead;
    head->transform().SetLocalPosition({0, 0, 0.5f});
    head->AddComponent<BoxCollider>(Vec3{0.8f, 0.8f, 0.8f})->SetIsTrigger(true);
    player->AddComponent<Counter>();
    player->AddComponent<Runner>();
}

// The physics step alone, as the engine's physics hook runs it (the runner's move applied by hand).
void BM_LevelPhysicsStep(benchmark::State& state) {
    engine::Engine::Reset();
    BuildLevel();
    auto runner = engine::FindObjectOfType<Runner>();
    engine::Engine::Frame(20000);
    for (int i = 0; i < 1600; ++i) engine::Engine::Frame(20000);  // warm-up: more than a lap
    auto& world = engine::PhysicsWorld::Instance();
    auto counter = engine::FindObjectOfType<Counter>();
    const int eventsBefore = counter->events;
    const uint64_t news = bench::AllocationCount(), bullets = bulletAllocations.load();
    const int64_t live = bulletLive.load();
    for (auto _ : state) {
        runner->FixedUpdate();
        world.Step();
    }
    const auto steps = static_cast<double>(state.iterations());
    state.counters["new/step"] = static_cast<double>(bench::AllocationCount() - news) / steps;
    state.counters["bullet_alloc/step"] = static_cast<double>(bulletAllocations.load() - bullets) / steps;
    state.counters["bullet_blocks_gained"] = static_cast<double>(bulletLive.load() - live);
    state.counters["events/step"] = static_cast<double>(counter->events - eventsBefore) / steps;
    engine::Engine::Reset();
}
BENCHMARK(BM_LevelPhysicsStep);

// A whole 20 ms engine frame of the same scene: FixedUpdate, the step and its contacts, the rest.
void BM_LevelFrame(benchmark::State& state) {
    engine::Engine::Reset();
    BuildLevel();
    for (int i = 0; i < 1600; ++i) engine::Engine::Frame(20000);
    const uint64_t news = bench::AllocationCount(), bullets = bulletAllocations.load();
    for (auto _ : state) engine::Engine::Frame(20000);
    const auto frames = static_cast<double>(state.iterations());
    state.counters["new/frame"] = static_cast<double>(bench::AllocationCount() - news) / frames;
    state.counters["bullet_alloc/frame"] = static_cast<double>(bulletAllocations.load() - bullets) / frames;
    engine::Engine::Reset();
}
BENCHMARK(BM_LevelFrame);

}  // namespace
