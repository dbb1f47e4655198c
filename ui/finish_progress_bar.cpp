/*
 * Polls the progress every late update and passes only changes to the slider.
 */
#include "ui/finish_progress_bar.h"

#include <algorithm>

float FinishProgressBar::Progress() const {
    if (fish && fish->reachedFinish()) return 1.0f;
    return racer ? std::clamp(racer->InterpolationValue(), 0.0f, 1.0f) : 0.0f;
}

void FinishProgressBar::Start() {
    slider->minValue = 0.0f;
    slider->maxValue = 1.0f;
    LateUpdate();
}

void FinishProgressBar::LateUpdate() {
    const float progress = Progress();
    // _shown starts at -1, below the range, so the first call writes.
    if (progress == _shown) return;
    _shown = progress;
    slider->SetValueWithoutNotify(progress);
}
