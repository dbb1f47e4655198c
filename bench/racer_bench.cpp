// The player racer's per-step update on a level-sized scene (60 platform boxes, 40 fish spheres,
// 10 trigger gates, the player's body with its head trigger), with the game's tuning.
//   BM_PlayerStep:            the racer's update alone (no physics step), heap allocations per step.
//   BM_PlayerStepAndPhysics:  the racer's update and one physics step interleaved as the engine runs
//                             them, each timed on its own; reports both and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "config/game_config_loader.h"
#include "content/game_layers.h"
#include "fish/health.h"
#include "fish/modification_manager.h"
#include "input/input_controller.h"
#include "kit/events/event_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/objects.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render_model/mesh_renderer.h"
#include "racers/kx_player_color_controller.h"
#include "racers/kx_player_controller.h"
#include "racers/kx_player_transition_controller.h"
#include "support/alloc_counter.h"
#include "support/level_colliders.h"
#include "ui/ui_manager.h"

namespace {

// The path's last point and the length answered on the hub both use this value, so they stay in
// agreement when it changes.
constexpr float kTrackLength = 300.0f;

// Opens the per-step update and lets the benchmark send the racer back to the start.
class BenchPlayer : public KxPlayerController {
  public:
    // Calls the update directly, with no engine frame around it, so that nothing else the engine
    // does in a frame gets into the timing.
    void Step() { FixedUpdate(); }
    bool NearEnd() const { return _InterpolationValue > 0.95f; }
    // Just the interpolation value goes back. The rest of the racer's state carries on, so a
    // rewound racer is still a running one and needs no new StartGame.
    void Rewind() { _InterpolationValue = 0.002f; }
};

// Built on the first call and kept for the whole process, so each run follows the same straight
// line of four points, from 0 to 300 along y. Engine::Reset does not rebuild it.
KxPlatformData& Path() {
    static KxPlatformData data{std::make_shared<std::vector<engine::Vec2>>(
        std::vector<engine::Vec2>{{0, 0}, {0, 100}, {0, 200}, {0, kTrackLength}})};
    return data;
}

void AnswerPathOnHub() {
    using Kelvo::Events::EventManager;
    // A static initialiser runs once per process, while RunningLevel comes here for every run of
    // both benchmarks. Without it, each run would add another pair of handlers with +=. The
    // handlers therefore have to outlast Engine::Reset, as later runs do not add them again.
    static const bool registered = [] {
        EventManager::OnGetCurrentPlatformData() += [] { return Path(); };
        EventManager::OnGetPlatformLength() += [] { return kTrackLength; };
        return true;
    }();
    (void)registered;
}

// Builds the scene from the outside in: hub answers, config and colliders first, then the
// modifiers, health and input, and last the player that is handed references to them. The racer
// comes back wired but not yet loaded or started; RunningLevel does that.
engine::Ref<BenchPlayer> BuildLevel() {
    using namespace engine;
    AnswerPathOnHub();
    auto cfg = GameConfigLoader::LoadDefault();
    bench::BuildLevelColliders();

    auto modifiers = GameObject::Create("Modifiers")->AddComponent<ModificationManager>();
    auto health = GameObject::Create("Health")->AddComponent<Health>();
    Ref<InputController> input;
    {
        // The inner braces end this scope before the menu is made, so it covers just the input
        // object and the setting of its config. The reference is declared outside them because the
        // racer needs it later.
        ConstructionScope scope;
        input = GameObject::Create("InputSurface")->AddComponent<InputController>();
        input->_configs = cfg;
    }
    GameObject::Create("Menu")->AddComponent<UIManager>()->SetEnabled(false);

    // This scope stays open until the function returns, so every reference given to the racer
    // below is in place before it closes.
    ConstructionScope scope;
    auto player = GameObject::Create("Player");
    auto moving = GameObject::Create("MovingBody", &player->transform());
    moving->layer = content::GameLayers::Player;
    moving->tag = "Player";
    auto body = moving->AddComponent<Rigidbody>();
    auto bodyCollider = moving->AddComponent<BoxCollider>(Vec3(0.6f, 0.6f, 0.6f), Vec3(0, 0.3f, 0));
    // A layer belongs to an object, so the head needs an object of its own to be on PlayerHead
    // while the body's collider is on Player. As a child of MovingBody it still travels with the
    // body.
    auto headObject = GameObject::Create("Head", &moving->transform());
    headObject->layer = content::GameLayers::PlayerHead;
    auto head = headObject->AddComponent<SphereCollider>(0.2f, Vec3(0, 0.3f, 0.4f));
    head->SetIsTrigger(true);
    auto visuals = GameObject::Create("Visuals", &moving->transform());
    auto character = GameObject::Create("Character", &visuals->transform());
    auto animator = character->AddComponent<Animator>();
    // The controller has parameters but a single state and no transitions, so a trigger set during
    // a step has no other state to lead to. The measured step holds no animation state change.
    auto machine = std::make_shared<AnimatorController>("Fish");
    machine->AddInteger("MovementType");
    machine->AddInteger("DeathType");
    for (const char* t : {"Idle", "Run", "Death", "DiveStart", "DiveEnd", "Fall"}) machine->AddTrigger(t);
    machine->AddState("Idle");
    animator->SetController(machine);
    auto material = MakeMaterial("Fish", Rgba::White());
    auto colors = player->AddComponent<KxPlayerColorController>();
    colors->_PlayerHead = GameObject::Create("HeadMesh", &character->transform())
                              ->AddComponent<MeshRenderer>(PrimitiveMesh::Sphere, material);
    colors->_PlayerBodyRenderer = GameObject::Create("BodyMesh", &character->transform())
                                      ->AddComponent<MeshRenderer>(PrimitiveMesh::Cube, material);
    auto hooks = player->AddComponent<KxPlayerTransitionController>();

    auto racer = player->AddComponent<BenchPlayer>();
    racer->_configs = cfg;
    racer->_CharacterObj = character;
    // Visuals is both the base transform and, below, the scale object. The character and its
    // meshes hang under it, while the body collider and the head trigger do not, so scaling it
    // leaves their sizes alone.
    racer->_BaseTransform = &visuals->transform();
    racer->_Collider = bodyCollider;
    racer->_Animator = animator;
    racer->_MovingObj = &moving->transform();
    racer->_MovingRb = body;
    racer->_TransitionController = hooks;
    racer->_ColorController = colors;
    racer->_headCollider = head;
    racer->_scaleObj = &visuals->transform();
    racer->steering = modifiers;
    racer->health = health;
    racer->input = input;
    return racer;
}

// A level with the racer loaded, started and run for a while, as after the menu's play control.
engine::Ref<BenchPlayer> RunningLevel() {
    engine::Engine::Reset();
    auto racer = BuildLevel();
    // The order matters: the racer is initialised, then loaded, and one 20,000 µs (0.02 s) frame
    // passes before StartGame.
    racer->Initialize();
    racer->LoadGame(true);
    engine::Engine::Frame(20000);
    racer->StartGame();
    // 200 frames of 0.02 s make 4 s of game time, so timing begins in mid-run and start-up work
    // stays out of it.
    for (int i = 0; i < 200; ++i) engine::Engine::Frame(20000);
    return racer;
}

void BM_PlayerStep(benchmark::State& state) {
    auto racer = RunningLevel();
    // Read after RunningLevel, so allocations from building and warming up the level are not
    // counted.
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        racer->Step();
        // The library picks the number of iterations, which can be more than the track has room
        // for. Going back past 0.95 keeps every iteration on a running racer. The check itself is
        // inside the timed loop.
        if (racer->NearEnd()) racer->Rewind();
    }
    state.counters["allocs/step"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    engine::Engine::Reset();
}
BENCHMARK(BM_PlayerStep);

// The library's own time for this benchmark covers the whole loop body, clock reads included; the
// counters hold the separate figures.
void BM_PlayerStepAndPhysics(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    auto racer = RunningLevel();
    // Fetched after RunningLevel, which resets the engine before it builds the level.
    auto& world = engine::PhysicsWorld::Instance();
    Clock::duration racerTime{}, physicsTime{};
    uint64_t racerAllocations = 0;
    for (auto _ : state) {
        const uint64_t a0 = bench::AllocationCount();
        const auto t0 = Clock::now();
        racer->Step();
        const auto t1 = Clock::now();
        // Read before the physics step, so allocations made by physics are not charged to the
        // racer. The read falls between t1 and t2, which puts its small cost on the physics side.
        const uint64_t a1 = bench::AllocationCount();
        world.Step();
        const auto t2 = Clock::now();
        racerTime += t1 - t0;
        physicsTime += t2 - t1;
        racerAllocations += a1 - a0;
        // Comes after t2, so a rewind counts in neither of the two times.
        if (racer->NearEnd()) racer->Rewind();
    }
    const double steps = static_cast<double>(state.iterations());
    // Totals become nanoseconds per step. For example, 5 ms of racer time and 20 ms of physics
    // over 1,000 steps give 5,000 ns and 20,000 ns, a ratio of 0.25.
    const double racerNs = std::chrono::duration<double, std::nano>(racerTime).count() / steps;
    const double physicsNs = std::chrono::duration<double, std::nano>(physicsTime).count() / steps;
    state.counters["racer_ns"] = racerNs;
    state.counters["physics_ns"] = physicsNs;
    state.counters["racer/physics"] = racerNs / physicsNs;
    state.counters["racer_allocs/step"] = static_cast<double>(racerAllocations) / steps;
    engine::Engine::Reset();
}
BENCHMARK(BM_PlayerStepAndPhysics);

}  // namespace
