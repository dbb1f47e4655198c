/*
 * Turns a load request into a row of pooled racers and exchanges their standing records with the
 * racing hub. Initialize must run first, since it creates the pool that loading and unloading use.
 * A generating load reads the published path, derives the gap range and refills the interpolation
 * table before any racer is handed that table; other loads reuse both. The racer list ties the
 * rest together: starting, stopping and the standings traffic all walk it or index it by spawn
 * order.
 */
#include "racers/kx_npc_controller.h"

#include <stdexcept>
#include <string>

#include "config/game_config.h"
#include "kit/events/event_manager.h"
#include "kit/math/list_extensions.h"
#include "platform/random/random.h"

using Kelvo::Events::EventManager;
using Kelvo::Events::Listen;

namespace {
constexpr int kPoolInitialSize = 5;
constexpr int kPoolMaxSize = 15;
}  // namespace

KxNpcController::KxNpcController()
    : _interpolationTable(std::make_shared<InterpolationTable>()),
      _npcRacePositionModelsList(std::make_shared<std::vector<PlayerRacePositionModel>>()) {}

KxNpcController::~KxNpcController() = default;

void KxNpcController::Initialize() {
    _npcPool = std::make_unique<Kelvo::ResourcePool::Pool<KxNpc>>(_container, _npcObj, kPoolInitialSize,
                                                                  kPoolMaxSize);
    // Room for a full pool, so that standings queries never allocate.
    _npcRacePositionModelsList->reserve(kPoolMaxSize);
    _npcList.reserve(kPoolMaxSize);
    auto self = Self<KxNpcController>();
    // Replaces the spawner of an earlier level, so the hub's one lasting answer now reads this
    // one.
    _liveSpawner = self;
    // A plain function: registering it again from a later level adds no second answer.
    EventManager::OnGetNpcRacePositionsModel() +=
        Kelvo::Events::Func<NpcRacePositionsModel>(&KxNpcController::AnsweringNpcRacePositionsModel);
    EventManager::OnSetNpcRacePositionsModel() +=
        Listen(self.Shared(), &KxNpcController::SetNpcRacePositionsModel);
}

void KxNpcController::LoadGame(bool generateNewLevel, int npcToSpawn) {
    SpawnNpc(generateNewLevel, npcToSpawn);
}

void KxNpcController::StartGame() {
    for (const auto& npc : _npcList) npc->StartGame();
}

void KxNpcController::UnloadGame() {
    for (const auto& npc : _npcList) npc->UnloadGame();
    _npcPool->Reset();
}

void KxNpcController::SpawnNpc(bool generateNewLevel, int npcToSpawn) {
    // Racers of an earlier load stay out of the pool until UnloadGame takes them back.
    _npcList.clear();
    // Without a new level the gap range and path points of the last generating load stay in force;
    // only the random gaps and colours are drawn afresh.
    if (generateNewLevel) {
        KxPlatformData data = EventManager::DoFireGetCurrentPlatformDataEvent();
        if (!data.Path)
            throw std::runtime_error(
                "KxNpcController.SpawnNpc: no level path has been published on the racing hub");
        CalculateSpawnGap();
        _interpolationTable->InitializePoints(ListExtensions::ConvertToVector3(*data.Path));
    }
    float gap = 0.0f;
    for (int id = 1; id <= npcToSpawn; ++id) {
        const float step = engine::Random::Range(SpawnGap.MinValue, SpawnGap.MaxValue);
        engine::Ref<KxNpc> racer = _npcPool->Get();
        racer->gameObject().SetActive(true);
        const engine::Rgba color = GetColorToAssign();
        gap += step;
        // The gap is a running sum: steps of 0.02, 0.03 and 0.02 place the racers at 0.02, 0.05
        // and 0.07. Ids start at 1 and follow the push order, which SetNpcRacePositionsModel
        // relies on to find a racer.
        racer->Load(generateNewLevel, gap, color, id, _interpolationTable);
        _npcList.push_back(racer);
    }
}

void KxNpcController::CalculateSpawnGap() {
    SpawnGap = ValueRange{};
    const float length = EventManager::DoFireGetPlatformLengthEvent();
    // Equals gap divided by path length: a gap of 4 on a path of length 200 gives 0.02.
    SpawnGap.MinValue = 1.0f / (length / _configs->NpcSpawnGap.MinValue);
    SpawnGap.MaxValue = 1.0f / (length / _configs->NpcSpawnGap.MaxValue);
}

engine::Rgba KxNpcController::GetColorToAssign() {
    // Refilled only once empty, and not reset between loads: with three configured colours, the
    // fourth draw starts a new round, even if it falls in a later load.
    if (_npcColors.empty()) InitializeColorsList();
    // The tuning loader refuses an empty colour list; this guards tunings made in code.
    if (_npcColors.empty()) throw std::logic_error("GameConfig.NpcColors holds no colour to deal");
    const int i = engine::Random::Range(0, static_cast<int>(_npcColors.size()));
    const engine::Rgba color = _npcColors[static_cast<size_t>(i)];
    _npcColors.erase(_npcColors.begin() + i);
    return color;
}

// Copies the configured colours, so that dealing erases from the copy and leaves the configuration
// whole.
void KxNpcController::InitializeColorsList() {
    _npcColors.insert(_npcColors.end(), _configs->NpcColors.begin(), _configs->NpcColors.end());
}

NpcRacePositionsModel KxNpcController::AnsweringNpcRacePositionsModel() {
    KxNpcController* live = _liveSpawner.Get();
    return live ? live->GetNpcRacePositionsModel() : NpcRacePositionsModel{};
}

// The returned model shares the member list, so a caller that keeps it sees the contents change at
// the next query.
NpcRacePositionsModel KxNpcController::GetNpcRacePositionsModel() {
    _npcRacePositionModelsList->clear();
    for (const auto& npc : _npcList) _npcRacePositionModelsList->push_back(npc->GetPlayerRacePositionModel());
    _npcRacePositionsModel.RaceModels = _npcRacePositionModelsList;
    return _npcRacePositionsModel;
}

void KxNpcController::SetNpcRacePositionsModel(NpcRacePositionsModel models) {
    if (!models.RaceModels) return;
    for (const PlayerRacePositionModel& record : *models.RaceModels) {
        if (record.PlayerId == 0) continue;
        // Record 3 goes to index 2. An id outside the current list throws, with the records before
        // it already applied.
        const auto index = static_cast<size_t>(record.PlayerId - 1);
        if (record.PlayerId < 0 || index >= _npcList.size())
            throw std::out_of_range("KxNpcController.SetNpcRacePositionsModel: no racer with PlayerId " +
                                    std::to_string(record.PlayerId));
        _npcList[index]->SetPlayerRacePosition(record);
    }
}
