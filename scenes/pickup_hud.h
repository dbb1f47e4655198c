// The pick-ups' feedback in a level: an icon for each kind (drawn from simple shapes, after the
// pick-up's own model), the pop-up over the fish, the HUD's column of timers under the score, a sound
// for each kind and the shield's bubble round the fish.
#pragma once

#include "platform/core/objects.h"
#include "scenes/player_builder.h"
#include "ui/pickup_feedback.h"

namespace scenes {

// An icon of pick-up `kind` (0..5) on a round badge, `size` canvas units wide, centred in `parent`.
engine::Ref<engine::GameObject> BuildPickupIcon(engine::Transform& parent, int kind, float size);

// Adds the feedback to the HUD (`hud`, the run's feedback group) and the shield to the player's fish.
engine::Ref<PickupFeedback> BuildPickupHud(engine::Transform& hud, const PlayerObjects& player);

}  // namespace scenes
