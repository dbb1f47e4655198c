/*
 * Turns creation calls into nodes from the runner's pool and returns handles made of slot index
 * and generation. Transform tweens are filled in by OnTransform and plain values by To, while the
 * kill and count functions pass straight to the runner. No start value is read here: that waits
 * for playback, so fields can still be set after the node is created.
 */
#include "platform/tween/tweens.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_runner.h"

namespace engine::Tweens {

namespace {

int64_t ToUs(float seconds) {
    // Negative, zero and NaN durations all give 0, and such a tween reaches its end the first time
    // it plays. 0.25 s becomes 250000.
    return seconds > 0.0f ? std::llround(static_cast<double>(seconds) * 1e6) : 0;
}

TweenNode& Make(TweenKind kind, float duration, Tween& handle) {
    auto& runner = TweenRunner::Instance();
    const uint32_t index = runner.Create(kind);
    // The reference stays good after the return because the pool never moves its nodes.
    TweenNode& n = runner.Node(index);
    n.durationUs = ToUs(duration);
    handle = Tween(index, n.generation);
    return n;
}

Tween OnTransform(TweenKind kind, Transform& transform, float duration, Vec3 to) {
    Tween handle;
    TweenNode& n = Make(kind, duration, handle);
    n.transform = &transform;
    n.target = &transform;
    // An object not held by a shared_ptr yields an empty owner here instead of an exception, and
    // the runner then skips the owner test. Otherwise the pointer keeps the object's memory, so
    // IsAlive can still be asked after its destruction.
    n.owner = transform.gameObject().weak_from_this().lock();
    n.to = to;
    return handle;
}

}  // namespace

Tween Move(Transform& transform, Vec3 worldTarget, float duration) {
    return OnTransform(TweenKind::Position, transform, duration, worldTarget);
}

Tween LocalMove(Transform& transform, Vec3 localTarget, float duration) {
    return OnTransform(TweenKind::LocalPosition, transform, duration, localTarget);
}

Tween Rotate(Transform& transform, Vec3 worldEulerTarget, float duration) {
    Tween t = OnTransform(TweenKind::Rotation, transform, duration, worldEulerTarget);
    // Playback blends quaternions, so the goal is converted once here. The Euler angles that
    // OnTransform stored in `to` are not read for rotations.
    TweenRunner::Instance().Node(t.index()).rotationTo = Quat::Euler(worldEulerTarget);
    return t;
}

Tween LocalRotate(Transform& transform, Vec3 localEulerTarget, float duration) {
    Tween t = OnTransform(TweenKind::LocalRotation, transform, duration, localEulerTarget);
    TweenRunner::Instance().Node(t.index()).rotationTo = Quat::Euler(localEulerTarget);
    return t;
}

Tween Scale(Transform& transform, Vec3 localScaleTarget, float duration) {
    return OnTransform(TweenKind::LocalScale, transform, duration, localScaleTarget);
}

Tween Scale(Transform& transform, float uniformLocalScaleTarget, float duration) {
    const float s = uniformLocalScaleTarget;
    return Scale(transform, Vec3{s, s, s}, duration);
}

Tween To(std::function<float()> getter, std::function<void(float)> setter, float target, float duration) {
    Tween handle;
    // Neither target nor owner is set, so whatever the two functions capture must outlive the
    // tween unless it is linked or killed in time.
    TweenNode& n = Make(TweenKind::Value, duration, handle);
    n.getter = std::move(getter);
    n.setter = std::move(setter);
    n.valueTo = target;
    return handle;
}

Tween ToInt(std::function<int()> getter, std::function<void(int)> setter, int target, float duration) {
    // Floats hold integers exactly only up to 16777216; a larger start value may be rounded.
    return To([g = std::move(getter)] { return static_cast<float>(g()); },
              // Near the ends of the int range a float rounds past them: the count stops there.
              [s = std::move(setter)](float v) {
                  // INT_MAX as a float becomes 2147483648, one too many for an int. Clamping in
                  // double, which holds both limits exactly, brings it back.
                  s(static_cast<int>(std::lround(std::clamp<double>(v, INT_MIN, INT_MAX))));
              },
              static_cast<float>(target), duration);
}

Tween ShakePosition(Transform& transform, float duration, Vec3 strength, int vibrato, float randomness,
                    bool fadeOut) {
    // The zero goal is unused: a shake is built from the strength and returns to its start.
    // BuildShake reads the fields below when the shake begins.
    Tween t = OnTransform(TweenKind::Shake, transform, duration, Vec3{});
    TweenNode& n = TweenRunner::Instance().Node(t.index());
    n.shakeStrength = strength;
    n.shakeVibrato = vibrato;
    n.shakeRandomness = randomness;
    n.shakeFadeOut = fadeOut;
    return t;
}

Tween ShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness,
                    bool fadeOut) {
    return ShakePosition(transform, duration, Vec3{strength, strength, strength}, vibrato, randomness,
                         fadeOut);
}

Sequence CreateSequence() {
    auto& runner = TweenRunner::Instance();
    const uint32_t index = runner.Create(TweenKind::Sequence);
    // The length starts at 0 and grows as tweens and intervals are placed.
    return Sequence(index, runner.Node(index).generation);
}

int Kill(const void* target, bool complete) {
    return TweenRunner::Instance().KillTarget(target, complete);
}
int KillAll(bool complete) {
    return TweenRunner::Instance().KillAll(complete);
}
int ActiveCount() {
    return TweenRunner::Instance().ActiveCount();
}

}  // namespace engine::Tweens
