// The player's fish, as the level scene holds it:
//
//   Player            KxPlayerController, KxPlayerColorController, KxPlayerTransitionController
//     MovingBody      tag "Player", layer Player: the rigid body the racer moves, the solid body
//                     collider (eats and dies on "Npc" fish, stands on the track),
//                     InteractionController, KxPlayerEventHandler, SoundManager and its eat sound
//       Head          tag "Player", layer PlayerHead: the trigger volume that meets gates, pick-ups
//                     and the finish; its contacts also reach MovingBody's components
//       Visuals       the holder the racer raises in flight; the racer's collect pulse scales it
//         Character   the Animator; one child model per form, only the one at currentFish active
//         Speed       speed particles
//
// Layers let each contact fire once: the body meets the track and the fish, the head only triggers.
#pragma once

#include <memory>

#include "platform/core/objects.h"
#include "scenes/palette.h"

class GameConfig;
class InteractionController;
class KxPlayerController;

namespace scenes {

struct PlayerObjects {
    engine::Ref<KxPlayerController> racer;
    engine::Ref<engine::GameObject> movingBody;
    engine::Ref<InteractionController> interaction;
};

// Form index the player starts with, and the diamond price of each form.
inline constexpr int kStartForm = 0;
inline constexpr int32_t kFormPrices[6] = {0, 500, 1000, 2000, 3500, 5000};

PlayerObjects BuildPlayer(const std::shared_ptr<GameConfig>& config, const Palette& palette);

// The physics layer matrix of a level: which layers meet.
void ConfigureLevelPhysics();

}  // namespace scenes
