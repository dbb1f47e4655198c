/*
 * Shows accumulated frame time as a share of the duration, capped at 1; a zero or negative
 * duration gives a full bar.
 */
#include "scenes/loading_fill.h"

#include <algorithm>

#include "platform/core/time.h"

namespace scenes {

void LoadingFill::Start() {
    slider->SetNormalizedValue(0.0f);
}

void LoadingFill::Update() {
    _elapsed += engine::Time::deltaTime();
    slider->SetNormalizedValue(seconds > 0.0f ? std::min(1.0f, _elapsed / seconds) : 1.0f);
}

}  // namespace scenes
