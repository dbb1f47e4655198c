/*
 * Each physics step refills one list with the player's record and the spawner's, then sorts and
 * numbers it in place. The hub is handed that same list by shared pointer, not a copy, and the
 * player racer gets its own record last.
 */
#include "racers/race_standings.h"

#include <algorithm>

#include "kit/events/event_manager.h"
#include "kit/events/npc_race_positions_model.h"
#include "racers/kx_player_controller.h"

using Kelvo::Events::EventManager;

namespace {
// Room for the player and a full pool of computer racers, so that ranking never allocates.
constexpr size_t kTypicalRacers = 16;
}  // namespace

RaceStandings::RaceStandings() : _standings(std::make_shared<std::vector<PlayerRacePositionModel>>()) {
    _standings->reserve(kTypicalRacers);
}

void RaceStandings::Rank(std::vector<PlayerRacePositionModel>& records) {
    std::sort(records.begin(), records.end(),
              [](const PlayerRacePositionModel& a, const PlayerRacePositionModel& b) {
                  if (a.InterpolationValue != b.InterpolationValue)
                      return a.InterpolationValue > b.InterpolationValue;
                  // std::sort is not stable, so without this tie-break equal racers could swap
                  // places between steps. Progress 0.5 (id 2), 0.7 (id 1) and 0.5 (id 0) gives ids
                  // 1, 0, 2 in places 1, 2, 3.
                  return a.PlayerId < b.PlayerId;
              });
    for (size_t i = 0; i < records.size(); ++i) records[i].PlayerRacePosition = static_cast<int32_t>(i + 1);
}

void RaceStandings::FixedUpdate() {
    std::vector<PlayerRacePositionModel>& records = *_standings;
    records.clear();
    records.push_back(_playerController->GetPlayerRacePositionModel());
    const NpcRacePositionsModel npcs = EventManager::DoFireGetNpcRacePositionsModelEvent();
    // With a null list the player is ranked alone and takes place 1.
    if (npcs.RaceModels) records.insert(records.end(), npcs.RaceModels->begin(), npcs.RaceModels->end());
    Rank(records);

    EventManager::DoFireSetNpcRacePositionsModelEvent(NpcRacePositionsModel{_standings});
    for (const PlayerRacePositionModel& record : records) {
        if (record.PlayerId != 0) continue;
        _playerPlace = record.PlayerRacePosition;
        _playerController->SetPlayerRacePosition(record);
        break;
    }
}
