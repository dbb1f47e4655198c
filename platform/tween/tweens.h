// Starting and killing tweens. A tween starts playing in the frame after the one that created it,
// advances once per frame in scaled game time (a time scale of 0 freezes it), takes its start value
// when its delay has passed, and uses kDefaultEase unless told otherwise. A tween of a transform dies,
// without callbacks, when the transform's object is destroyed; every tween dies with the scene.
//
//   Tweens::LocalMove(base, target, 0.2f).SetEase(Ease::OutQuad);
//   Tweens::CreateSequence().Append(Tweens::Move(t, goal, 0.5f)).InsertCallback(0.5f, [this] { Done(); });
#pragma once

#include <functional>

#include "platform/math/vec.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"

namespace engine {

class Transform;

namespace Tweens {

Tween Move(Transform& transform, Vec3 worldTarget, float duration);
Tween LocalMove(Transform& transform, Vec3 localTarget, float duration);
// Turns the shortest way to the rotation given by Euler angles in degrees.
Tween Rotate(Transform& transform, Vec3 worldEulerTarget, float duration);
Tween LocalRotate(Transform& transform, Vec3 localEulerTarget, float duration);
Tween Scale(Transform& transform, Vec3 localScaleTarget, float duration);
Tween Scale(Transform& transform, float uniformLocalScaleTarget, float duration);

// A plain value read through `getter` when the tween starts and written through `setter` every frame.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float target, float duration);
// An integer value: the eased value is rounded to the nearest integer before it is written.
Tween ToInt(std::function<int()> getter, std::function<void(int)> setter, int target, float duration);

// Shakes the local position around where it is when the shake starts, and ends exactly there.
// `vibrato` impulses per second of duration; each impulse heads back the opposite way turned by up to
// `randomness` degrees; with `fadeOut` the impulses shrink towards the end. Runs linearly (no ease).
Tween ShakePosition(Transform& transform, float duration, Vec3 strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);

Sequence CreateSequence();

// Kills every playing tween whose target is `target` (a Transform* for transform tweens), nested
// ones included; returns how many.
int Kill(const void* target, bool complete = false);
int KillAll(bool complete = false);
// Playing top-level tweens and sequences.
int ActiveCount();

}  // namespace Tweens
}  // namespace engine
