/*
 * Turns a level into a race. SetUpRace opens the collision layers, hands the game manager's
 * spawner the rival count, the config and a template to copy, and then creates one "Race" object
 * for the standings and the hurdle marking, plus the place label on the HUD. The template joins
 * the shared racer body and model with the components that steer, tint and animate a computer
 * racer.
 */
#include "scenes/rival_builder.h"

#include "config/game_config.h"
#include "content/game_layers.h"
#include "game/flow/game_manager.h"
#include "game/hub/steering_state.h"
#include "platform/anim/animator.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render_model/mesh_renderer.h"
#include "racers/kx_npc.h"
#include "racers/kx_npc_controller.h"
#include "racers/kx_npc_transition_controller.h"
#include "racers/kx_player_color_controller.h"
#include "racers/npc_hurdle_contact.h"
#include "racers/race_standings.h"
#include "scenes/player_builder.h"
#include "scenes/race_hud.h"
#include "scenes/race_hurdles.h"
#include "scenes/racer_parts.h"
#include "scenes/track_content.h"

namespace scenes {

using namespace engine;

// The lambda captures its arguments by value, so it does not depend on the caller's RaceSetup
// staying alive.
PrefabRef MakeRivalTemplate(const std::shared_ptr<GameConfig>& config, const Palette& palette,
                            const Ref<SteeringState>& steering) {
    return MakePrefab("Rival", [config, palette, steering] {
        RacerBody body = BuildRacerBody("Rival", "Rival", content::GameLayers::Rival);
        RacerModel model = BuildRacerModel(body.moving->transform(), palette, kStartForm);
        AddFishShadow(body.moving->transform(), palette.shadow, kRacerBodyRadius * 2.2f,
                      kRacerBodyRadius * 3.0f);

        // The body sphere's centre is 0.45 above the origin and its radius is 0.45, so this point
        // lies on the sphere's front surface, level with its centre.
        auto point = GameObject::Create("RaycastPoint", &body.moving->transform());
        point->transform().SetLocalPosition({0.0f, kRacerBodyRadius, kRacerBodyRadius});

        // One renderer carries the tint: the racer's colour on the form it swims in.
        auto colors = body.root->AddComponent<KxPlayerColorController>();
        colors->_PlayerHead = model.firstFormRenderer;
        colors->_PlayerBodyRenderer = model.firstFormRenderer;
        auto hooks = body.root->AddComponent<KxNpcTransitionController>();

        auto racer = body.root->AddComponent<KxNpc>();
        racer->_configs = config;
        racer->_CharacterObj = model.character;
        racer->_BaseTransform = &model.visuals->transform();
        racer->_Collider = body.collider;
        racer->_Animator = model.animator;
        racer->animator = model.animator;
        racer->_MovingObj = &body.moving->transform();
        racer->_MovingRb = body.rigidbody;
        racer->_TransitionController = hooks;
        racer->_ColorController = colors;
        racer->steering = steering;
        racer->_IsNpc = true;
        racer->_raycastPoint = &point->transform();
        // Sits on MovingBody beside the rigid body and collider, and passes what it meets to the
        // racer on the root.
        body.moving->AddComponent<NpcHurdleContact>()->_npc = racer;
        return body.root;
    });
}

// Clears every pair of both layers first and then opens the two that are wanted; the other way
// round, the loop would close them again. It also covers Rival against Rival, so computer racers
// swim through one another.
void ConfigureRivalPhysics() {
    for (int layer = 0; layer < Layers::Count; ++layer) {
        Physics::SetLayerCollision(content::GameLayers::Rival, layer, false);
        Physics::SetLayerCollision(content::GameLayers::Hurdle, layer, false);
    }
    Physics::SetLayerCollision(content::GameLayers::Rival, content::GameLayers::Track, true);
    Physics::SetLayerCollision(content::GameLayers::Rival, content::GameLayers::Hurdle, true);
}

void SetUpRace(const RaceSetup& race) {
    ConfigureRivalPhysics();
    race.manager->_rivalCount = race.rivals;
    // The manager and its _npcController must both be set by now, as they are dereferenced here.
    KxNpcController& spawner = *race.manager->_npcController;
    spawner._configs = race.config;
    spawner._npcObj = MakeRivalTemplate(race.config, race.palette, race.steering);
    spawner._container = &spawner.transform();

    auto root = GameObject::Create("Race");
    root->AddComponent<RaceStandings>()->_playerController = race.player;
    auto hurdles = root->AddComponent<RaceHurdles>();
    hurdles->platforms = race.platforms;
    // The same form the template shows; if one changes, the other must follow, or hurdles are
    // marked for the wrong size of fish.
    hurdles->rivalForm = kStartForm;
    // The player counts as a racer too: 3 rivals give a place out of 4. `hud` must not be null,
    // while `winCard` may be.
    AddRacePlace(*race.hud, race.rivals + 1, race.winCard);
}

}  // namespace scenes
