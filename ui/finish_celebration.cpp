#include "ui/finish_celebration.h"

#include "platform/core/time.h"
#include "platform/math/quat.h"

float FinishCelebration::HopHeight(float seconds) const {
    if (seconds <= 0.0f || jumpSeconds <= 0.0f) return 0.0f;
    const int jump = static_cast<int>(seconds / jumpSeconds);
    if (jump >= jumps) return 0.0f;
    const float t = seconds / jumpSeconds - static_cast<float>(jump);
    float height = jumpHeight;
    for (int i = 0; i < jump; ++i) height *= 0.55f;
    // A parabola, zero at t = 0 and 1: by default the second arc peaks at 1.4 * 0.55 = 0.77, 0.825
    // s in.
    return height * 4.0f * t * (1.0f - t);
}

float FinishCelebration::SwingAngle(float seconds) const {
    if (seconds <= 0.0f) return 0.0f;
    // Eases in over about a second, then goes round at swingSpeed.
    return swingSpeed * seconds * seconds / (seconds + 1.0f);
}

void FinishCelebration::LateUpdate() {
    if (!celebrating()) {
        if (!fish || !fish->reachedFinish()) return;
        _seconds = 0.0f;
        if (fanfare) fanfare->Play();
    } else {
        _seconds += engine::Time::deltaTime();
    }
    // A burst at the line, then more while the win panel is awaited.
    while (_burstsPlayed < bursts && _seconds >= burstSeconds * static_cast<float>(_burstsPlayed)) {
        for (const auto& system : confetti) system->Play();
        ++_burstsPlayed;
    }
    // Written while it changes only: once landed, the holder is left alone.
    const float height = HopHeight(_seconds);
    if (hop && height != _height) hop->transform().SetLocalPosition({0.0f, height, 0.0f});
    _height = height;
    Swing();
}

void FinishCelebration::Swing() {
    if (!cameraSwing || !fish) return;
    engine::Transform& holder = cameraSwing->transform();
    const engine::Transform* parent = holder.parent();
    if (!parent) return;
    // Round the world's up axis through the fish: the holder's pose is that turn seen from its
    // parent (the rig, which keeps following the fish), so the camera circles the fish as it swims
    // on and the view stays level.
    const engine::Vec3 around = fish->transform().position() + engine::Vec3{0.0f, swingHeight, 0.0f};
    const engine::Quat turn = engine::Quat::AngleAxis(SwingAngle(_seconds), engine::Vec3::Up());
    const engine::Quat parentTurn = parent->rotation();
    const engine::Vec3 parentAt = parent->position();
    const engine::Quat back = parentTurn.Inverse();
    holder.SetLocalRotation(back * turn * parentTurn);
    holder.SetLocalPosition(back * (around + turn * (parentAt - around) - parentAt));
}
