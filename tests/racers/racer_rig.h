// Small fixtures for racer tests: a straight path answered on the racing hub, tuning values, and
// a racer's scene objects (a rigid body that travels, on an optional ground box) wired to stand-ins
// for what a level scene hands its racers.
#pragma once

#include <memory>
#include <vector>

#include <type_traits>

#include "config/game_config.h"
#include "game/hub/health_sink.h"
#include "game/hub/input_state.h"
#include "game/hub/steering_state.h"
#include "kit/events/event_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/objects.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render_model/mesh_renderer.h"
#include "racers/kx_player_color_controller.h"
#include "racers/kx_player_controller.h"
#include "racers/kx_player_transition_controller.h"
#include "ui/ui_manager.h"

namespace racer_rig {

// The level path the hub hands out, as a level controller would. The hub keeps the first answer
// handler ever added, so the handlers read these two values, which each test sets.
inline KxPlatformData& HubPath() {
    static KxPlatformData data;
    return data;
}
inline float& HubLength() {
    static float length = 0.0f;
    return length;
}
inline void AnswerOnHub(std::vector<engine::Vec2> plan, float length) {
    using Kelvo::Events::EventManager;
    static bool registered = false;
    if (!registered) {
        EventManager::OnGetCurrentPlatformData() += [] { return HubPath(); };
        EventManager::OnGetPlatformLength() += [] { return HubLength(); };
        registered = true;
    }
    HubPath().Path = std::make_shared<std::vector<engine::Vec2>>(std::move(plan));
    HubLength() = length;
}
// A straight path along world z from the origin.
inline void StraightPathOnHub(float length) {
    AnswerOnHub({{0, 0}, {0, length}}, length);
}

// Values that make the arithmetic easy to follow: the body reaches its target in one step
// (follow and turn fractions 1), one unit of drag moves the offset by one unit.
inline std::shared_ptr<GameConfig> Tuning() {
    auto cfg = std::make_shared<GameConfig>();
    cfg->PlayerDistancePerSecond = 10.0f;
    cfg->PlayerMovementSpeed = 50.0f;  // x 0.02 s = 1
    cfg->PlayerRotationSpeed = 50.0f;
    cfg->PlayerAccelerationSpeed = 2.0f;
    cfg->PlayerInitialAcceleration = 1.0f;
    cfg->PlayerDragSpeed = 50.0f;  // x 0.02 s = 1
    cfg->PlayerMaxDragRotation = 30.0f;
    cfg->PlayerBoostInVoxel = 2.0f;
    cfg->PlayerBoostInitialImpact = 3.0f;
    cfg->PlayerBoostImpactOverSpeed = 1.0f;
    cfg->PlayerFlyHeight = 2.0f;
    cfg->PlayerRightBounds = {-2.0f, 2.0f};
    cfg->PlayerColor = engine::Rgba(0.2f, 0.6f, 1.0f);
    return cfg;
}

inline std::shared_ptr<engine::AnimatorController> FishMachine() {
    auto c = std::make_shared<engine::AnimatorController>("Fish");
    c->AddInteger("MovementType");
    c->AddInteger("DeathType");
    for (const char* t : {"Idle", "Run", "Death", "DiveStart", "DiveEnd", "Fall"}) c->AddTrigger(t);
    c->AddState("Idle");
    return c;
}

// A static box whose top is at height 0, from z = zFrom to z = zTo.
inline engine::Ref<engine::GameObject> Ground(float zFrom, float zTo) {
    auto ground = engine::GameObject::Create("Ground");
    ground->transform().SetPosition({0.0f, -0.5f, (zFrom + zTo) * 0.5f});
    ground->AddComponent<engine::BoxCollider>(engine::Vec3(20.0f, 1.0f, zTo - zFrom));
    return ground;
}

// Stand-ins for what a level scene hands its racers in place of its modifier manager, health and
// input component: a steering switch, the sum of the health changes asked for, a dragging flag.
struct Steering final : SteeringState {
    bool inverted = false;
    bool SteeringInverted() const override { return inverted; }
};
struct HealthLedger final : HealthSink {
    float total = 0.0f;
    void ModifyHealth(float amount) override { total += amount; }
};
struct DragFlag final : InputState {
    bool dragging = false;
    bool IsDragging() const override { return dragging; }
};

struct SceneParts {
    engine::Ref<Steering> steering;
    engine::Ref<HealthLedger> health;
    engine::Ref<DragFlag> input;
    engine::Ref<UIManager> menu;
};

// The stand-ins, and the level's menus that racers report the win to through the hub. The menu is
// kept disabled: only its win flag is read here.
inline SceneParts BuildSceneParts() {
    SceneParts s;
    auto parts = engine::GameObject::Create("SceneParts");
    s.steering = parts->AddComponent<Steering>();
    s.health = parts->AddComponent<HealthLedger>();
    s.input = parts->AddComponent<DragFlag>();
    s.menu = engine::GameObject::Create("Menu")->AddComponent<UIManager>();
    s.menu->SetEnabled(false);
    return s;
}

// A racer's objects: "Player" holds the racer; "MovingBody" travels with its rigid body, body box
// and head sphere; "Visuals" is the holder raised in flight; "Character" carries the animator and
// the two renderers.
template <class Racer>
struct Rig {
    engine::Ref<Racer> racer;
    engine::Ref<engine::GameObject> moving;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::BoxCollider> bodyCollider;
    engine::Ref<engine::SphereCollider> head;
    engine::Ref<engine::GameObject> character;
    engine::Ref<engine::Animator> animator;
    engine::Transform* visuals = nullptr;

    engine::Transform& movingTransform() const { return moving->transform(); }
};

template <class Racer>
Rig<Racer> BuildRacer(const std::shared_ptr<GameConfig>& cfg, const SceneParts& scene) {
    using namespace engine;
    Rig<Racer> rig;
    ConstructionScope scope;
    Ref<GameObject> player = GameObject::Create("Player");
    Ref<GameObject> moving = GameObject::Create("MovingBody", &player->transform());
    moving->tag = "Player";
    rig.moving = moving;
    rig.body = moving->AddComponent<Rigidbody>(1.0f);
    rig.bodyCollider = moving->AddComponent<BoxCollider>(Vec3(0.5f, 0.5f, 0.5f), Vec3(0.0f, 0.25f, 0.0f));
    rig.head = moving->AddComponent<SphereCollider>(0.5f, Vec3(0.0f, 0.25f, 0.3f));
    rig.head->SetIsTrigger(true);
    Ref<GameObject> visuals = GameObject::Create("Visuals", &moving->transform());
    rig.visuals = &visuals->transform();
    Ref<GameObject> character = GameObject::Create("Character", rig.visuals);
    rig.character = character;
    rig.animator = character->AddComponent<Animator>();
    rig.animator->SetController(FishMachine());
    auto material = MakeMaterial("Fish", Rgba::White());
    Ref<GameObject> headMesh = GameObject::Create("Head", &character->transform());
    Ref<GameObject> bodyMesh = GameObject::Create("Body", &character->transform());
    Ref<KxPlayerColorController> colors = player->AddComponent<KxPlayerColorController>();
    colors->_PlayerHead = headMesh->AddComponent<MeshRenderer>(PrimitiveMesh::Sphere, material);
    colors->_PlayerBodyRenderer = bodyMesh->AddComponent<MeshRenderer>(PrimitiveMesh::Cube, material);
    Ref<KxPlayerTransitionController> hooks = player->AddComponent<KxPlayerTransitionController>();
    Ref<GameObject> speed = GameObject::Create("Speed", rig.visuals);
    hooks->_speedParticles = speed->AddComponent<ParticleSystem>();

    Ref<Racer> racer = player->AddComponent<Racer>();
    rig.racer = racer;
    racer->_configs = cfg;
    racer->_CharacterObj = character;
    racer->_BaseTransform = rig.visuals;
    racer->_Collider = rig.bodyCollider;
    racer->_Animator = rig.animator;
    racer->_MovingObj = &moving->transform();
    racer->_MovingRb = rig.body;
    racer->_TransitionController = hooks;
    racer->_ColorController = colors;
    racer->steering = scene.steering;
    if constexpr (std::is_base_of_v<KxPlayerController, Racer>) {
        racer->health = scene.health;
        racer->input = scene.input;
    }
    return rig;
}

}  // namespace racer_rig
