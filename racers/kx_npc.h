// A computer racer: follows the same path as the player and steers itself, pacing itself around
// the player's progress (read from the racing hub). Every behaviour tick it redraws its speed
// (catch-up range when well behind, slow range when well ahead, normal otherwise) and, unless well
// behind, falls back to its base speed or drifts sideways. A forward ray spots hurdles and makes it
// dodge to the other side. While the player can see it (not behind, not too far ahead) it may fall
// at a gap or stop at a hurdle; then it waits until the player has passed and rejoins the path
// where it stopped. Tuning distances become fractions of the path's length, the unit of progress.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/routine.h"
#include "platform/tween/tween.h"
#include "racers/kx_base_character_controller.h"

class KxNpc : public KxBaseCharacterController {
  public:
    // Scene wiring.
    std::vector<engine::Transform*> _bonesTransform;
    // Origin and direction (its forward) of the hurdle ray.
    engine::Transform* _raycastPoint = nullptr;

    // Places and prepares the racer for a level: progress `gap` on the shared `interpolationTable`,
    // a random sideways offset, colour `color`, standing id `npcId`. Leaves it stopped.
    void Load(bool generateNewLevel, float gap, engine::Rgba color, int npcId,
              std::shared_ptr<InterpolationTable> interpolationTable);

    void Initialize() override;
    void LoadGame(bool generateNewLevel) override;
    // Runs, and starts a behaviour chain; a second call runs a second chain beside the first.
    void StartGame() override;
    void UnloadGame() override;
    // The racer neither stores the standing nor its position.
    void SetPlayerRacePosition(PlayerRacePositionModel model) override;
    // Stops at the hurdle (until the player passes) when the player can see it.
    void CollidedWithHurdle() override;
    bool FallDown() override;

  protected:
    void FingerUp() override;
    void FixedUpdate() override;
    void ApplyPlayerScale() override {}
    void FinishLineReached() override;
    void FinalPointReached() override;
    void Collapsed() override;

  private:
    void CalculateGapsFromPlayerToDie();
    void AvoidHurdle();
    engine::Routine HoldHurdleDetectionCR();
    void MoveRandomRight(float dir);
    engine::Routine NpcBehaviourCR();
    // Redraws the speed around the player's progress; true when the racer is well behind.
    bool AdjustSpeedBasedOnPlayer();
    bool IsNotInViewOfPlayer() const;
    // Leaves the height to the move step (track height) and cancels the fall speed; false.
    bool HoldAtTrackHeight();
    void PauseBehaviour();
    engine::Routine CheckToResumeBehaviourCR();
    void ResumeBehaviour();
    void StopBehaviourCR();
    void StopResumeBehaviourCR();

    // Read from the tuning once, by Initialize.
    engine::WaitForSeconds _hurdleRaycastWait{0.0f};
    engine::WaitForSeconds _npcBehaviourWait{0.0f};
    engine::WaitForSeconds _resumeBehaviourWait{0.0f};
    engine::RoutineHandle _npcBehaviourCR = 0;
    engine::RoutineHandle _resumeBehaviourCR = 0;
    engine::Tween _dragTween;
    bool _holdHurdleDetection = false;
    // Path fractions: how far ahead of the player the racer can still fall or stop, and how far
    // behind or ahead it must be to count as well behind or well ahead.
    float _minGapFromPlayerToDie = 0.0f;
    float _minDistanceFromPlayer = 0.0f;
    float _maxDistanceFromPlayer = 0.0f;
    // The base speed, from the player's configured distance per second.
    float _boostInterpolationSpeed = 0.0f;
};
