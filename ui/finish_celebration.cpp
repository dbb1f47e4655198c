/*
 * Each late update either waits for the fish to finish or advances the clock that HopHeight turns
 * into the holder's offset.
 */
#include "ui/finish_celebration.h"

#include "platform/core/time.h"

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

void FinishCelebration::LateUpdate() {
    if (!celebrating()) {
        if (!fish || !fish->reachedFinish()) return;
        _seconds = 0.0f;
        for (const auto& system : confetti) system->Play();
    } else {
        _seconds += engine::Time::deltaTime();
    }
    // Written while it changes only: once landed, the holder is left alone.
    const float height = HopHeight(_seconds);
    if (hop && height != _height) hop->transform().SetLocalPosition({0.0f, height, 0.0f});
    _height = height;
}
