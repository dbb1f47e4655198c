// Ranks everyone in a race against computer racers, every physics step: the player's record
// (PlayerId 0) and the spawner's records, by progress, furthest first, equal progress by PlayerId,
// lowest first. Places count from 1. The standings go to the computer racers through the racing
// hub and to the player racer, which announces its own place.
#pragma once

#include <memory>
#include <vector>

#include "kit/events/player_race_position_model.h"
#include "platform/core/component.h"

class KxPlayerController;

class RaceStandings : public engine::Component {
  public:
    RaceStandings();

    // Scene wiring.
    engine::Ref<KxPlayerController> _playerController;

    // The standings of the last step, best first.
    const std::vector<PlayerRacePositionModel>& Standings() const { return *_standings; }
    // The player's place in them (0 before the first step).
    int PlayerPlace() const { return _playerPlace; }

    // Sorts the records into race order and numbers their places from 1.
    static void Rank(std::vector<PlayerRacePositionModel>& records);

  protected:
    void FixedUpdate() override;

  private:
    std::shared_ptr<std::vector<PlayerRacePositionModel>> _standings;
    int _playerPlace = 0;
};
