// The racer the player steers. Every physics step it moves like any racer and then publishes its
// follow point for the camera; drags steer it sideways through the racing hub; while it runs, a
// timed routine drains the player's health. Its run ends by falling off the track, by reaching
// the end of the path (run-out, then the win flag) or by being stopped from outside. It never
// leaves the Solid body state.
#pragma once

#include "platform/core/routine.h"
#include "platform/tween/sequence.h"
#include "racers/kx_base_character_controller.h"

namespace engine {
class SphereCollider;
}  // namespace engine

class HealthSink;
class InputState;

class KxPlayerController : public KxBaseCharacterController {
  public:
    KxPlayerController();
    ~KxPlayerController() override;

    // Scene wiring.
    engine::Ref<engine::SphereCollider> _headCollider;
    // Object whose uniform scale the collect pulse animates.
    engine::Transform* _scaleObj = nullptr;
    // What the run's drain takes health from.
    engine::Ref<HealthSink> health;
    // The touch input's dragging flag, read on every move step.
    engine::Ref<InputState> input;

    void Initialize() override;
    void LoadGame(bool generateNewLevel) override;
    // No guard: a second call starts a second drain routine.
    void StartGame() override;
    void UnloadGame() override;

    bool FallDown() override;
    void CollidedWithHurdle() override;
    void SetPlayerRacePosition(PlayerRacePositionModel model) override;

    // The drain routine, created without being started.
    engine::Routine HealthDecrease();
    int GetPlayerFinalRacePosition() const { return _finalRacePosition; }
    // From now on this racer answers the racing hub's player-progress query, by which computer
    // racers pace themselves. Nothing answers it in a run without them.
    void AnswerInterpolationValueQuery();

  protected:
    void TransitionToSolid(bool isDeath) override;
    void TransitionToVoxels() override;
    void Deteriorate() override {}
    void ResetPlayerToInitialPosition() override;
    void Move() override;
    void ApplyPlayerScale() override;
    void FinishLineReached() override;
    void FinalPointReached() override;

  private:
    void RegisterEvents();
    void GameEnd();
    void CollectableCollected();
    void ResetScaleSeq();
    void SetHeadColliderRadius(float radius);
    float GetInterpolationValue() const { return _InterpolationValue; }
    // The hub keeps its first answer for the whole process, so the answer is a plain function that
    // asks the player racer registered last (the one whose level is running).
    static float AnsweringPlayerInterpolationValue();

    // The running scale pulse; replaced by an empty one whenever the scale is reset.
    engine::Sequence _scaleTween;
    int _finalRacePosition = 0;

    static inline engine::Ref<KxPlayerController> _answeringPlayer;
};
