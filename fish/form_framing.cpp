#include "fish/form_framing.h"

#include <algorithm>
#include <cmath>

#include "fish/interaction_controller.h"
#include "platform/core/time.h"

engine::Vec3 FormFraming::TargetOffset() const {
    if (!player || offsets.empty()) return transform().localPosition();
    const auto last = static_cast<int32_t>(offsets.size()) - 1;
    return offsets[static_cast<size_t>(std::clamp(player->currentFish, int32_t{0}, last))];
}

void FormFraming::Start() {
    transform().SetLocalPosition(TargetOffset());
}

void FormFraming::LateUpdate() {
    const engine::Vec3 now = transform().localPosition();
    const engine::Vec3 target = TargetOffset();
    const float k = 1.0f - std::exp(-settleRate * engine::Time::deltaTime());
    transform().SetLocalPosition(now + (target - now) * k);
}
