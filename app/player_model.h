// A bot that plays a level as a person does, to measure how hard the level is: its win rate over
// many seeds is the level's difficulty. Like the autoplay bot it taps PLAY and steers only through
// pointer events, but it knows only what the chase camera has shown it, answers what it sees after a
// reaction delay, slides its thumb no faster than a thumb goes, misreads a thing now and then and
// comes to rest a little beside where it aimed. It notices mirrored steering only after a moment,
// and sees nothing new while the screen is frozen. A lost run ends its play: it taps nothing more.
#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "app/player_model_plan.h"
#include "app/player_skill.h"
#include "platform/core/game_object.h"
#include "platform/math/vec.h"

class KxPlayerController;
class UIManager;

namespace app {

class PlayerModel {
  public:
    // `seed` drives the model's own misjudgements; the game's random generator is left alone.
    PlayerModel(Skill skill, uint64_t seed);

    // Call once before every frame: decides and injects this frame's pointer events.
    void BeforeFrame();

    const PlayerSkill& skill() const { return _skill; }
    // Sideways position the thumb is steering the fish to now.
    float target() const { return _steerTo; }
    // Where the thumb is on the screen, and whether it touches it.
    engine::Vec2 finger() const { return _finger; }
    bool touching() const { return _fingerDown; }

  private:
    void Arrive(const engine::Ref<UIManager>& menus);
    void PressPlay();
    void Steer();
    void Decide(float planned);
    void LiftFinger();

    static constexpr int kPointer = 0;
    static constexpr int kReplanFrames = 5;  // a person revises the plan about ten times a second

    PlayerSkill _skill;
    std::mt19937_64 _rng;
    engine::Ref<UIManager> _menus;
    engine::Ref<KxPlayerController> _player;
    PlayerModelPlan _plan;
    int _playFrames = 0;
    int _frames = 0;
    float _clock = 0.0f;
    // Decisions waiting for the reaction delay: where to go, from when.
    struct Decision {
        float at = 0.0f;
        float x = 0.0f;
    };
    std::array<Decision, 16> _pending{};
    int _pendingCount = 0;
    float _lastPlanned = 0.0f;
    float _aimError = 0.0f;
    float _steerTo = 0.0f;
    // Mirrored steering as the player believes it, and when the real state last changed.
    bool _invertedSeen = false, _invertedNow = false;
    float _invertChangedAt = 0.0f;
    bool _fingerDown = false;
    int _regripFrames = 0;
    engine::Vec2 _finger{540.0f, 600.0f};
};

}  // namespace app
