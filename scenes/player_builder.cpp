#include "scenes/player_builder.h"

#include <string>

#include "config/game_config.h"
#include "content/game_layers.h"
#include "content/game_sounds.h"
#include "content/mesh_kind.h"
#include "fish/fish_trasnformations.h"
#include "fish/interaction_controller.h"
#include "fish/sound_manager.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render_model/destroy_after.h"
#include "platform/render_model/effect_template.h"
#include "platform/render_model/mesh_renderer.h"
#include "platform/render_model/particle_system.h"
#include "racers/kx_player_color_controller.h"
#include "racers/kx_player_controller.h"
#include "racers/kx_player_event_handler.h"
#include "racers/kx_player_transition_controller.h"
#include "replay/marks/presentation_only.h"
#include "scenes/follow_target.h"
#include "scenes/racer_parts.h"
#include "scenes/shop_panels.h"
#include "scenes/track_content.h"
#include "ui/character_skin.h"

namespace scenes {

using namespace engine;
using replay::PresentationOnly;
using namespace content;

namespace {

constexpr float kBodyRadius = kRacerBodyRadius;

Ref<GameObject> Child(const char* name, Transform& parent) {
    return GameObject::Create(name, &parent);
}

// The puff of an eating or a change of form. Its copies are placed at the body's origin, on the
// track; the bubbles start at the middle of the body instead, so the track does not cut them in half,
// and they go on with the fish for their short life (left on the track, they would drift past the
// chase camera and cover the near track). The bubbles are only drawn, and so marked.
PrefabRef MakeBodyPuff(const Ref<GameObject>& fish) {
    static constexpr float kPuffSeconds = 0.6f;  // the burst and its bubbles' lifetime
    PrefabRef bubbles = MakePuffEffect("poof");
    std::weak_ptr<GameObject> followed = fish.Shared();
    return MakePrefab("poof", [bubbles, followed] {
        auto root = GameObject::Create("poof");
        auto middle = GameObject::Create("poof", &root->transform());
        middle->transform().SetLocalPosition({0.0f, kBodyRadius, 0.0f});
        auto cloud = Instantiate(*bubbles, &middle->transform());
        cloud->GetComponent<ParticleSystem>()->simulationSpace = ParticleSystem::Space::Local;
        auto follow = cloud->AddComponent<FollowTarget>();
        follow->target = Ref<GameObject>(followed.lock());
        follow->offset = {0.0f, kBodyRadius, 0.0f};
        cloud->AddComponent<PresentationOnly>();
        root->AddComponent<DestroyAfter>(kPuffSeconds);
        return root;
    });
}

}  // namespace

void ConfigureLevelPhysics() {
    content::RegisterGameLayers();
    Physics::ResetSettings();
    const int game[] = {content::GameLayers::Player, content::GameLayers::PlayerHead,
                        content::GameLayers::Npc, content::GameLayers::Track, content::GameLayers::Trigger};
    for (int a : game)
        for (int b : game) Physics::SetLayerCollision(a, b, false);
    Physics::SetLayerCollision(content::GameLayers::Player, content::GameLayers::Track, true);
    Physics::SetLayerCollision(content::GameLayers::Player, content::GameLayers::Npc, true);
    Physics::SetLayerCollision(content::GameLayers::PlayerHead, content::GameLayers::Trigger, true);
    // The head triggers only: it never touches the built-in layers either.
    for (int layer = 0; layer < 8; ++layer)
        Physics::SetLayerCollision(content::GameLayers::PlayerHead, layer, false);
}

PlayerObjects BuildPlayer(const std::shared_ptr<GameConfig>& config, const Palette& palette) {
    PlayerObjects out;
    const auto [player, moving, body, bodyCollider] =
        BuildRacerBody("Player", "Player", content::GameLayers::Player);
    out.movingBody = moving;

    auto head = Child("Head", moving->transform());
    head->tag = "Player";
    head->layer = content::GameLayers::PlayerHead;
    auto headCollider = head->AddComponent<SphereCollider>(0.5f, Vec3{0.0f, kBodyRadius, 0.25f});
    headCollider->SetIsTrigger(true);

    const auto [visuals, character, animator, transformations, models, firstBody] =
        BuildRacerModel(moving->transform(), palette, kStartForm);
    // The player's ring on the track around every form, with an arrow ahead: it sets the player's
    // fish apart from the fish of its kind. Under each form's model, so it follows the form.
    for (int form = 0; form < static_cast<int>(models.size()); ++form) {
        Transform& model = models[static_cast<size_t>(form)]->transform();
        auto holder = Child("PlayerMark", model);
        holder->AddComponent<PresentationOnly>();
        holder->transform().SetLocalPosition({0.0f, -model.localPosition().y, 0.0f});  // on the track
        AddFishRing(holder->transform(), form, MeshKind::MarkerPlayer, 0.8f, palette.marker);
    }
    // The colour controller's head part: a small bead kept inside the body, where every form
    // covers it.
    auto crest = Child("Crest", character->transform());
    crest->transform().SetLocalPosition({0.0f, kBodyRadius, 0.0f});
    crest->transform().SetLocalScale({0.12f, 0.12f, 0.12f});
    auto crestRenderer = crest->AddComponent<MeshRenderer>(MeshKind::Sphere, palette.playerHead);

    // Where the fish is on the track, and the footprint of its body: a patch the size of the
    // body collider (it stays on the track while the fish is raised in flight).
    AddFishShadow(moving->transform(), palette.shadow, kBodyRadius * 2.2f, kBodyRadius * 3.0f);

    auto speedObject = Child("Speed", visuals->transform());
    speedObject->transform().SetLocalPosition({0.0f, kBodyRadius, 0.0f});  // from the body, not the track
    auto speed = speedObject->AddComponent<ParticleSystem>();
    speed->playOnAwake = false;
    speed->shape = ParticleSystem::Shape::Cone;
    speed->emissionRate = 30.0f;
    speed->startSpeed = -4.0f;
    speed->startColor = Rgba(0.85f, 0.95f, 1.0f, 0.6f);

    // Contacts and sound of the fish.
    auto eatSound = moving->AddComponent<AudioSource>(GameSounds::Eat());
    auto interaction = moving->AddComponent<InteractionController>();
    interaction->fishTransformations = transformations;
    interaction->activeFish = models;
    interaction->priceOfFish.assign(std::begin(kFormPrices), std::end(kFormPrices));
    interaction->currentFish = kStartForm;
    interaction->fishStatus = static_cast<FishKind>(kStartForm);
    interaction->audio = eatSound;
    interaction->poof = MakeBodyPuff(moving);
    out.interaction = interaction;
    moving->AddComponent<SoundManager>()->audio = eatSound;

    // The look of the character worn, on every form's body (not on the player's ring under it).
    auto skin = moving->AddComponent<CharacterSkin>();
    skin->looks = CharacterLooks();
    for (const auto& model : models)
        for (const auto& renderer : model->GetComponentsInChildren<MeshRenderer>(true)) {
            bool mark = false;
            for (Transform* t = &renderer->transform(); t && t != &model->transform(); t = t->parent())
                mark = mark || t->gameObject().name == "PlayerMark";
            if (!mark) skin->bodies.push_back(renderer);
        }

    auto colors = player->AddComponent<KxPlayerColorController>();
    colors->_PlayerHead = crestRenderer;
    colors->_PlayerBodyRenderer = firstBody;
    auto hooks = player->AddComponent<KxPlayerTransitionController>();
    hooks->_speedParticles = speed;

    auto racer = player->AddComponent<KxPlayerController>();
    racer->_configs = config;
    racer->_CharacterObj = character;
    racer->_BaseTransform = &visuals->transform();
    racer->_Collider = bodyCollider;
    racer->_Animator = animator;
    racer->animator = animator;
    racer->interaction = interaction;
    racer->_MovingObj = &moving->transform();
    racer->_MovingRb = body;
    racer->_TransitionController = hooks;
    racer->_ColorController = colors;
    racer->_headCollider = headCollider;
    racer->_scaleObj = &visuals->transform();
    moving->AddComponent<KxPlayerEventHandler>()->_playerController = racer;
    out.racer = racer;
    return out;
}

}  // namespace scenes
