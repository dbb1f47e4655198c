#include "fish/form_framing.h"

#include <algorithm>
#include <cmath>

#include "fish/interaction_controller.h"
#include "platform/core/time.h"
#include "platform/math/quat.h"
#include "platform/portable_math/portable_math.h"

FormFraming::View FormFraming::TargetView() const {
    if (!player || views.empty()) return {};
    const auto last = static_cast<int32_t>(views.size()) - 1;
    return views[static_cast<size_t>(std::clamp(player->currentFish, int32_t{0}, last))];
}

void FormFraming::Start() {
    _view = TargetView();
    Apply(_view);
}

void FormFraming::LateUpdate() {
    const View target = TargetView();
    const float k = 1.0f - engine::portable::Exp(-settleRate * engine::Time::deltaTime());
    _view.elevation += (target.elevation - _view.elevation) * k;
    _view.distance += (target.distance - _view.distance) * k;
    Apply(_view);
}

void FormFraming::Apply(View view) {
    // Turning the camera by the same rotation that carries it round the pivot keeps the pivot where
    // it was on the screen.
    const engine::Quat& swing = _swing({view.elevation, 0.0f, 0.0f});
    transform().SetLocalRotation(swing);
    transform().SetLocalPosition(pivot + swing * (-pivot) * view.distance);
}
