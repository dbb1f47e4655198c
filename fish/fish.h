// One form of the player's chain of fish forms: its model and its kind.
#pragma once

#include <cstdint>

#include "kit/fish_events/fish_kind.h"
#include "platform/core/game_object.h"

struct Fish {
    // The model shown while the player is in this form.
    engine::Ref<engine::GameObject> fishModels;
    FishKind fishType = FishKind::nemo;
    int32_t fishSkill = 0;
};
