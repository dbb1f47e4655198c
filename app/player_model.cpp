#include "app/player_model.h"

#include <algorithm>
#include <cmath>

#include "app/title_tap.h"
#include "config/game_config.h"
#include "fish/interaction_controller.h"
#include "fish/modification_manager.h"
#include "input/input_controller.h"
#include "platform/core/objects.h"
#include "platform/core/time.h"
#include "platform/render_model/camera.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "racers/kx_player_controller.h"
#include "ui/ui_manager.h"

namespace app {

using namespace engine;

namespace {

// Sideways units a second the fish makes when the thumb keeps up: what the player plans with.
constexpr float kLateralSpeed = 4.5f;
constexpr float kForwardSpeed = 14.0f;
// Errors smaller than this the eye does not correct.
constexpr float kDeadBand = 0.06f;
constexpr int kRegripFrames = 6;  // frames the thumb is off the glass when it re-grips

}  // namespace

PlayerModel::PlayerModel(Skill skill, uint64_t seed) : _skill(SkillSettings(skill)), _rng(seed) {}

void PlayerModel::BeforeFrame() {
    if (Engine::ActiveScene().buildIndex() < 1) return;
    const Ref<UIManager>& menus = UIManager::instance;
    if (!menus) return;
    if (!menus.Is(_menus)) Arrive(menus);
    if (Ref<GameObject> lose = menus->Lose; lose && lose->activeInHierarchy()) {
        LiftFinger();
        return;
    }
    if (!menus->play) {
        PressPlay();
        return;
    }
    _clock += Time::deltaTime();
    Steer();
}

void PlayerModel::Arrive(const Ref<UIManager>& menus) {
    LiftFinger();
    _menus = menus;
    _player = {};
    _plan.Clear();
    _playFrames = 0;
    _frames = 0;
    _clock = 0.0f;
    _pendingCount = 0;
    _lastPlanned = _steerTo = _aimError = 0.0f;
    _invertedSeen = _invertedNow = false;
}

void PlayerModel::LiftFinger() {
    if (_fingerDown) PointerInput::Up(kPointer, _finger);
    _fingerDown = false;
}

void PlayerModel::PressPlay() {
    // The title shows for a moment before the player taps PLAY: down one frame, up the next.
    TapPlayOnTitle(*_menus, ++_playFrames, 20, kPointer);
}

void PlayerModel::Decide(float planned) {
    std::normal_distribution<float> delay(_skill.reactionSeconds, _skill.reactionSpread);
    // The aim's error drifts from one decision to the next rather than jumping: a person's sense of
    // where the fish is is off by a while at a time. Its spread settles at the skill's.
    std::normal_distribution<float> aim(0.0f, _skill.aimSpread * 0.6f);
    _aimError = 0.8f * _aimError + aim(_rng);
    const float at = _clock + std::clamp(delay(_rng), 0.12f, 1.0f);
    const float x = std::clamp(planned + _aimError, -PlayerModelPlan::kBounds, PlayerModelPlan::kBounds);
    if (_pendingCount == static_cast<int>(_pending.size())) {
        // The oldest decision is overtaken by the newer ones.
        std::move(_pending.begin() + 1, _pending.end(), _pending.begin());
        --_pendingCount;
    }
    _pending[static_cast<size_t>(_pendingCount++)] = {at, x};
    _lastPlanned = planned;
}

void PlayerModel::Steer() {
    if (!_player) _player = FindObjectOfType<KxPlayerController>();
    if (!_player || !_player->_MovingObj) return;
    KxPlayerController& player = *_player;
    if (!_plan.surveyed()) _plan.Survey();
    const Vec3 body = player._MovingObj->position();
    const InteractionController* fish = player.interaction.Get();
    const int form = fish ? static_cast<int>(fish->fishStatus) : 0;

    // What the screen shows: nothing new while the freeze panel covers it.
    const Ref<ModificationManager>& modifiers = ModificationManager::Instance;
    const bool frozen = modifiers && modifiers->freezePanel && modifiers->freezePanel->activeInHierarchy();
    const Ref<Camera> camera = Camera::main();
    const float aspect =
        static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
    if (camera && !frozen) _plan.Look(*camera, aspect, body.z, _skill, _rng);

    if (_frames++ % kReplanFrames == 0) {
        // Whatever is decided now acts a reaction later: plan from where the fish will be by then,
        // heading where the thumb already steers it.
        const float ahead = kForwardSpeed * _skill.reactionSeconds;
        const float planned = _plan.Target(body.z + ahead, _steerTo, _lastPlanned, form, kLateralSpeed);
        if (planned != _lastPlanned || _frames == 1) Decide(planned);
    }
    // The latest decision whose reaction time has passed steers.
    int ready = -1;
    for (int i = 0; i < _pendingCount; ++i)
        if (_pending[static_cast<size_t>(i)].at <= _clock) ready = i;
    if (ready >= 0) {
        _steerTo = _pending[static_cast<size_t>(ready)].x;
        std::move(_pending.begin() + ready + 1, _pending.begin() + _pendingCount, _pending.begin());
        _pendingCount -= ready + 1;
    }

    // Mirrored steering is believed only a while after it began (or ended).
    const bool inverted = modifiers && modifiers->modifier == ModifierType::invertControls;
    if (inverted != _invertedNow) _invertedNow = inverted, _invertChangedAt = _clock;
    if (_invertedSeen != _invertedNow && _clock - _invertChangedAt >= _skill.invertNoticeSeconds)
        _invertedSeen = _invertedNow;

    if (_regripFrames > 0) {
        --_regripFrames;
        return;
    }
    const float width = static_cast<float>(Screen::width());
    if (!_fingerDown) {
        _finger = {width * 0.5f, static_cast<float>(Screen::height()) * 0.3f};
        PointerInput::Down(kPointer, _finger);
        _fingerDown = true;
        return;
    }
    // The thumb's place sets the racer's sideways position, which the fish follows (mirrored while
    // inverted); the thumb moves as the player believes the steering goes.
    const float at = _invertedNow ? -player.RightPosition() : player.RightPosition();
    const float error = _steerTo - at;
    if (std::fabs(error) < kDeadBand) return;
    const float unitsPerPixel = InputController::ToReferenceUnits({1.0f, 0.0f}).x * Time::fixedDeltaTime() *
                                player._configs->PlayerDragSpeed;
    float dx = (_invertedSeen ? -error : error) / unitsPerPixel;
    const float most = _skill.thumbWidthsPerSecond * width * Time::deltaTime();
    dx = std::clamp(dx, -most, most);
    if (_finger.x + dx < 60.0f || _finger.x + dx > width - 60.0f) {
        LiftFinger();
        _regripFrames = kRegripFrames;
        return;
    }
    _finger.x += dx;
    PointerInput::Move(kPointer, _finger);
}

}  // namespace app
