// A computer racer's template, as the spawner's pool copies it:
//
//   Rival             KxNpc, KxPlayerColorController, KxNpcTransitionController
//     MovingBody      tag "Rival", layer Rival: the rigid body and body sphere the racer moves; it
//                     stands on the track, meets hurdle volumes and nothing else (it neither eats
//                     nor is eaten); NpcHurdleContact reports the hurdles it runs into
//       RaycastPoint  the hurdle ray's origin at the fish's nose, looking ahead
//       Visuals       the holder the racer raises in flight
//         Character   the Animator; the start form shown, tinted in the racer's colour
#pragma once

#include <memory>

#include "platform/core/objects.h"
#include "scenes/palette.h"

class GameConfig;
class GameManager;
class SteeringState;
class KxPlatformController;
class KxPlayerController;

namespace scenes {

engine::PrefabRef MakeRivalTemplate(const std::shared_ptr<GameConfig>& config, const Palette& palette,
                                    const engine::Ref<SteeringState>& steering);

// The layer matrix of a race: computer racers stand on the track and meet hurdle volumes; hurdle
// volumes meet nothing else.
void ConfigureRivalPhysics();

struct RaceSetup {
    int rivals = 0;
    std::shared_ptr<GameConfig> config;
    Palette palette;
    engine::Ref<GameManager> manager;
    engine::Ref<KxPlayerController> player;
    engine::Ref<KxPlatformController> platforms;
    engine::Transform* hud = nullptr;
    // The steering state every racer reads (the level's modifier manager).
    engine::Ref<SteeringState> steering;
    // The win panel's card, which shows the place the player finished in (optional).
    engine::Transform* winCard = nullptr;
};

// Turns a level scene into a race against `rivals` computer racers: the racers' layers, the count
// and template for the game manager's spawner, the standings, the player's place on the HUD and
// hurdle volumes over what the racers dodge. Call it after the level's content component exists.
void SetUpRace(const RaceSetup& race);

}  // namespace scenes
