// The computer-racer spawner: keeps the racers in a pool, spawns a given number of them one behind
// the other along the level's path (the k-th at the sum of k random gaps from the start), deals
// each a colour from a bag without repeats, starts and stops them together, and answers the racing
// hub's standings channels with the racers' standing records.
#pragma once

#include <memory>
#include <vector>

#include "kit/events/npc_race_positions_model.h"
#include "kit/math/value_range.h"
#include "kit/pool/pool.h"
#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/math/vec.h"
#include "racers/kx_npc.h"
#include "track/interpolation_table.h"

class GameConfig;

class KxNpcController : public engine::Component {
  public:
    KxNpcController();
    ~KxNpcController() override;

    // Scene wiring.
    std::shared_ptr<GameConfig> _configs;
    // Template of a computer racer: its root object carries the KxNpc.
    engine::PrefabRef _npcObj;
    // Parent of the pool's container.
    engine::Transform* _container = nullptr;

    // Range of the gap between two consecutive racers as path fractions; set by a generating load.
    ValueRange SpawnGap;

    // Pool of 5 racers (at most 15 kept idle), and the standings channels of the hub.
    void Initialize();
    void LoadGame(bool generateNewLevel, int npcToSpawn);
    void StartGame();
    // Stops the racers and takes them back into the pool; the list still names them until the next load.
    void UnloadGame();

    // The racers of the current load, in spawn order (racer k at index k - 1).
    const std::vector<engine::Ref<KxNpc>>& Npcs() const { return _npcList; }
    Kelvo::ResourcePool::Pool<KxNpc>* NpcPool() const { return _npcPool.get(); }

  protected:
    // The path sampler every spawned racer shares.
    std::shared_ptr<InterpolationTable> _interpolationTable;

  private:
    void SpawnNpc(bool generateNewLevel, int npcToSpawn);
    void CalculateSpawnGap();
    engine::Rgba GetColorToAssign();
    void InitializeColorsList();
    // The racers' records in spawn order, in this spawner's own list, refilled on every query. The
    // player's record is not among them.
    NpcRacePositionsModel GetNpcRacePositionsModel();
    // Hub answer: the hub keeps its first answer for the whole process, so the answer is a plain
    // function that asks the spawner initialised last (the one whose level is running).
    static NpcRacePositionsModel AnsweringNpcRacePositionsModel();
    // Hub handler: record k goes to racer k; the player's (id 0) is skipped.
    void SetNpcRacePositionsModel(NpcRacePositionsModel models);

    std::unique_ptr<Kelvo::ResourcePool::Pool<KxNpc>> _npcPool;
    std::vector<engine::Ref<KxNpc>> _npcList;
    std::vector<engine::Rgba> _npcColors;
    std::shared_ptr<std::vector<PlayerRacePositionModel>> _npcRacePositionModelsList;
    NpcRacePositionsModel _npcRacePositionsModel;

    // The spawner initialised last: the one whose level is running.
    static inline engine::Ref<KxNpcController> _liveSpawner;
};
