// Fixtures for computer-racer tests: the player's progress answered on the racing hub, tuning
// whose thresholds are exact binary fractions of a 100-unit path, and a computer racer built on the
// racer rig with its hurdle ray point.
#pragma once

#include <memory>
#include <vector>

#include "kit/events/event_manager.h"
#include "racer_rig.h"
#include "racers/kx_npc.h"

namespace npc_rig {

// The player's progress as the racing hub reports it; each test sets it.
inline float& PlayerProgress() {
    static float progress = 0.0f;
    return progress;
}
inline void AnswerPlayerProgress(float progress) {
    static bool registered = false;
    if (!registered) {
        Kelvo::Events::EventManager::OnGetPlayerInterpolationValue() += [] { return PlayerProgress(); };
        registered = true;
    }
    PlayerProgress() = progress;
}

// On a 100-unit path: well behind beyond 0.125, well ahead beyond 0.25, in view up to 0.5 ahead.
// The base speed is 0 (PlayerDistancePerSecond 0), so a racer holds its progress until a behaviour
// tick gives it a speed from a range: normal 0.12, catch-up 0.2, slow 0.05 per second.
inline std::shared_ptr<GameConfig> Tuning() {
    auto cfg = racer_rig::Tuning();
    cfg->PlayerDistancePerSecond = 0.0f;
    cfg->NpcNormalDistancePerSecondRange = {12.0f, 12.0f};
    cfg->NpcMaxDistancePerSecondRange = {20.0f, 20.0f};
    cfg->NpcMinDistancePerSecondRange = {5.0f, 5.0f};
    cfg->NpcMinDistanceFromPlayer = 12.5f;
    cfg->NpcMaxDistanceFromPlayer = 25.0f;
    cfg->NpcDistanceFromPlayerToDie = 50.0f;
    cfg->NpcConversionToVoxelProb = 0.5f;
    cfg->NpcBoostProbToCatchUpPlayer = 0.5f;
    cfg->NpcBehaviourDelay = 1.0f;
    cfg->NpcResumeBehaviourWait = 0.5f;
    cfg->NpcHurdleRaycastDelay = 0.5f;
    cfg->NpcHurdleRaycastDistance = 4.0f;
    cfg->NpcHurdleLayerMask = 1u << 20;
    cfg->NpcDragRange = {1.0f, 1.0f};
    cfg->NpcDragTime = 0.2f;
    cfg->NpcSpawnGap = {10.0f, 10.0f};
    cfg->NpcColors = {engine::Rgba(1, 0, 0), engine::Rgba(0, 1, 0), engine::Rgba(0, 0, 1)};
    return cfg;
}
inline constexpr int kHurdleLayer = 20;

// A computer racer that opens what the tests read.
class TestNpc : public KxNpc {
  public:
    std::vector<PlayerRacePositionModel> received;

    float speed() const { return _InterpolationSpeed; }
    float progress() const { return _InterpolationValue; }
    void SetProgress(float v) { _InterpolationValue = v; }
    bool stopped() const { return _StopMovement; }
    int id() const { return _PlayerId; }
    void SetPlayerRacePosition(PlayerRacePositionModel model) override {
        received.push_back(model);
        KxNpc::SetPlayerRacePosition(model);
    }
};

// The racer rig with the ray point at the body's front, looking forward.
template <class Npc = TestNpc>
racer_rig::Rig<Npc> BuildNpc(const std::shared_ptr<GameConfig>& cfg, const racer_rig::SceneParts& scene) {
    auto rig = racer_rig::BuildRacer<Npc>(cfg, scene);
    engine::ConstructionScope scope;
    auto point = engine::GameObject::Create("RaycastPoint", &rig.moving->transform());
    point->transform().SetLocalPosition({0.0f, 0.25f, 0.5f});
    rig.racer->_raycastPoint = &point->transform();
    rig.racer->_IsNpc = true;
    return rig;
}

// The hub's path as a sampler of its own, as the spawner makes it.
inline std::shared_ptr<InterpolationTable> HubTable() {
    auto table = std::make_shared<InterpolationTable>();
    std::vector<engine::Vec3> points;
    for (engine::Vec2 p : *racer_rig::HubPath().Path) points.push_back({p.x, 0.0f, p.y});
    table->InitializePoints(points);
    return table;
}

}  // namespace npc_rig
