#include "scenes/run_hud.h"

#include "content/game_sounds.h"
#include "platform/audio/audio_source.h"
#include "platform/render_model/particle_system.h"
#include "racers/kx_player_controller.h"
#include "replay/marks/presentation_only.h"
#include "scenes/pickup_hud.h"
#include "scenes/ui_style.h"
#include "ui/gate_buzz.h"

namespace scenes {

using namespace engine;
using replay::PresentationOnly;
using namespace ui;

namespace {

constexpr int kPopupCount = 6;
constexpr Anchor kLowerLeft{{0, 0}, {0, 0}, {0, 0}};
// Below the top band: the way to the finish, then the score at the left on a dark plate, where it
// never covers the far end of the track (nor the finish line late in a run).
constexpr Vec2 kProgressPos{0.0f, -(layout::kTopBarHeight + 22.0f)};
constexpr Vec2 kProgressSize{720.0f, 34.0f};
constexpr Vec2 kScorePos{layout::kMargin, -(layout::kTopBarHeight + 76.0f)};
constexpr Vec2 kScoreSize{300.0f, 110.0f};
constexpr Rgba kScorePlate{0.02f, 0.12f, 0.30f, 0.55f};
constexpr Vec2 kPopupSize{320.0f, 110.0f};
constexpr float kHeartSize = 64.0f;
constexpr Rgba kHeart{1.00f, 0.30f, 0.36f, 1.0f};
constexpr Rgba kProgressFill{1.00f, 0.80f, 0.22f, 1.0f};
constexpr Rgba kFlagDark{0.05f, 0.08f, 0.15f, 1.0f};
constexpr Rgba kConfettiColours[3] = {
    {1.00f, 0.84f, 0.20f, 1.0f}, {1.00f, 0.40f, 0.45f, 1.0f}, {0.30f, 0.95f, 0.80f, 1.0f}};

// A heart left of the health bar: two round lobes over a square turned on its corner.
Ref<GameObject> BuildHeart(Transform& hud) {
    const float barLeft = -layout::kHealthBarSize.x * 0.5f;
    // The x is 48 units (64 * 0.75) left of the bar's left edge. The y shifts by half the height
    // difference, so two items hung from their top edges share a middle line: a bar 40 high would
    // raise the heart by 12.
    auto heart = Group("HealthIcon", hud, anchor::kTop,
                       {barLeft - kHeartSize * 0.75f,
                        layout::kHealthBarPos.y - (layout::kHealthBarSize.y - kHeartSize) * 0.5f},
                       {kHeartSize, kHeartSize});
    Transform& h = heart->transform();
    // The lobes are as wide as the square's side, about 34. Turned by 45 degrees, the square has
    // the middles of its upper edges near (-12, 7.5) and (12, 7.5), and the lobes sit close to
    // these at (-14, 7.7) and (14, 7.7), which closes the heart's outline.
    const float lobe = kHeartSize * 0.53f;
    Box("Point", h, anchor::kCentre, {0.0f, -kHeartSize * 0.07f}, {lobe, lobe}, kHeart)
        ->transform()
        .SetLocalEulerAngles({0, 0, 45});
    Box("LeftLobe", h, anchor::kCentre, {-kHeartSize * 0.22f, kHeartSize * 0.12f}, {lobe, lobe}, kHeart,
        "circle");
    Box("RightLobe", h, anchor::kCentre, {kHeartSize * 0.22f, kHeartSize * 0.12f}, {lobe, lobe}, kHeart,
        "circle");
    return heart->gameObject().SelfRef();
}

// The bar to the finish, with a chequered flag at its end.
Bar BuildProgress(Transform& hud) {
    Bar bar = MakeBar("FinishProgress", hud, anchor::kTop, kProgressPos, kProgressSize, kProgressFill);
    // The range is set before the value, so the starting zero is measured against 0 to 1. Setting
    // it without notice keeps slider listeners from taking the setup for progress.
    bar.slider->minValue = 0.0f;
    bar.slider->maxValue = 1.0f;
    bar.slider->SetValueWithoutNotify(0.0f);
    const float cell = 16.0f;
    // The flag is a child of the slider, so it moves with the bar. With 16-unit cells it measures
    // 48 by 32 and is shifted 57.6 to the right of the bar's right anchor.
    auto flag = Group("FinishFlag", bar.slider->transform(), anchor::kRight, {cell * 3.6f, 0.0f},
                      {cell * 3.0f, cell * 2.0f});
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            Box("Square", flag->transform(), kLowerLeft, {col * cell, row * cell}, {cell, cell},
                (row + col) % 2 == 0 ? palette::kText : kFlagDark);
    return bar;
}

Ref<ScorePopups> BuildPopups(Transform& hud, const PlayerObjects& player) {
    auto holder = Group("ScorePopups", hud, anchor::kStretch, {0, 0}, {0, 0});
    auto popups = holder->gameObject().AddComponent<ScorePopups>();
    popups->target = player.movingBody;
    for (int i = 0; i < kPopupCount; ++i) {
        // Outlined: gold reads over any gate or fish behind it.
        popups->labels.push_back(Label("Popup", holder->transform(), anchor::kCentre, {0, 0}, kPopupSize, "",
                                       font::kTitle, popups->colour));
        popups->labels.back()->outline = 0.07f;
    }
    return popups;
}

Ref<FinishCelebration> BuildCelebration(const PlayerObjects& player) {
    KxPlayerController& racer = *player.racer;
    // The jumps lift this holder, and the model with it: the racer's own transforms stay as the run
    // sets them.
    auto hop = GameObject::Create("Hop", racer._BaseTransform);
    racer._CharacterObj->transform().SetParent(&hop->transform(), false);
    auto celebration = hop->AddComponent<FinishCelebration>();
    celebration->fish = player.interaction;
    celebration->hop = hop;
    celebration->fanfare = hop->AddComponent<AudioSource>(content::GameSounds::WinFanfare());
    for (const Rgba& colour : kConfettiColours) {
        auto object = GameObject::Create("Confetti", racer._BaseTransform);
        object->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        auto ps = object->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->loop = false;
        ps->duration = 0.1f;
        ps->emissionRate = 0.0f;
        ps->burstCount = 28;
        ps->maxParticles = 32;
        ps->startLifetime = 1.4f;
        ps->startSpeed = 5.0f;
        ps->startSize = 0.22f;
        ps->gravity = 5.0f;
        ps->shapeRadius = 0.4f;
        ps->startColor = colour;
        // Around the fish as it swims on, not left behind where it crossed the line.
        ps->simulationSpace = ParticleSystem::Space::Local;
        PresentationOnly::MarkTree(*object);
        celebration->confetti.push_back(ps);
    }
    // The holder only: the model under it is the game's as before.
    hop->AddComponent<PresentationOnly>();
    return celebration;
}

}  // namespace

RunHud BuildRunHud(const BuiltLevelMenus& menus, const PlayerObjects& player) {
    RunHud out;
    Transform& hud = menus.hud->transform();
    auto group = Group("RunFeedback", hud, anchor::kStretch, {0, 0}, {0, 0});
    Transform& g = group->transform();

    out.healthIcon = BuildHeart(g);
    Bar progress = BuildProgress(g);
    out.progress = progress.slider;
    out.progressBar = progress.slider->gameObject().AddComponent<FinishProgressBar>();
    out.progressBar->slider = progress.slider;
    out.progressBar->racer = player.racer;
    out.progressBar->fish = player.interaction;

    auto plate = Box("ScorePlate", g, anchor::kTopLeft, kScorePos, kScoreSize, kScorePlate, kRounded);
    out.score = Label("Score", plate->transform(), anchor::kStretch, {0, 0}, {-40, 0}, "0", font::kTitle);
    out.score->fitToBox = true;
    out.popups = BuildPopups(g, player);
    out.scoreCounter = out.score->gameObject().AddComponent<ScoreCounter>();
    out.scoreCounter->menus = menus.uiManager;
    out.scoreCounter->text = out.score;
    out.scoreCounter->popups = out.popups;
    out.pickups = BuildPickupHud(g, player);
    group->gameObject().AddComponent<GateBuzz>()->fish = player.interaction;
    PresentationOnly::MarkTree(group->gameObject());

    out.celebration = BuildCelebration(player);
    return out;
}

}  // namespace scenes
