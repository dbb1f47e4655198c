/*
 * Vibrates when the fish's form differs from the one noted on enable or last change.
 */
#include "ui/gate_buzz.h"

#include "platform/vibration/vibration.h"

void GateBuzz::OnEnable() {
    if (fish) _form = fish->currentFish;
}

void GateBuzz::LateUpdate() {
    if (!fish || fish->currentFish == _form) return;
    _form = fish->currentFish;
    engine::Vibration::Vibrate(kMilliseconds);
}
