// The standings of every computer racer. The list is shared between holders of the record.
#pragma once

#include <memory>
#include <vector>

#include "kit/events/player_race_position_model.h"

struct NpcRacePositionsModel {
    std::shared_ptr<std::vector<PlayerRacePositionModel>> RaceModels;  // null when absent
};
