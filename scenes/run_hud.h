// What the HUD tells during a run, beside the balance, the level and the health bar: the run's
// score with a "+n" pop-up over the fish at each fish eaten, a heart that names the health bar,
// the way to the finish as a bar with a flag at its end, and the party at the finish (confetti and
// the fish's jumps). Everything here is only drawn: it is marked so, and the game never reads it.
#pragma once

#include "platform/core/objects.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/level_menus.h"
#include "scenes/player_builder.h"
#include "ui/finish_celebration.h"
#include "ui/finish_progress_bar.h"
#include "ui/pickup_feedback.h"
#include "ui/score_counter.h"
#include "ui/score_popups.h"

namespace scenes {

struct RunHud {
    engine::Ref<engine::Text> score;
    engine::Ref<ScoreCounter> scoreCounter;
    engine::Ref<ScorePopups> popups;
    engine::Ref<engine::GameObject> healthIcon;
    engine::Ref<engine::Slider> progress;
    engine::Ref<FinishProgressBar> progressBar;
    engine::Ref<FinishCelebration> celebration;
    engine::Ref<PickupFeedback> pickups;
};

// Adds the run's feedback to the menus' HUD and the celebration to the player's fish (its model
// moves into a holder of its own, which the jumps lift).
RunHud BuildRunHud(const BuiltLevelMenus& menus, const PlayerObjects& player);

}  // namespace scenes
