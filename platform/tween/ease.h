// Ease curves for tweens: Penner's formulas mapping linear progress t in [0, 1] to eased progress.
// Every curve starts at 0 and ends at 1; the Back and Elastic curves overshoot in between.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease a tween gets when the caller sets none. Chosen once here; sequences themselves always
// run their timeline linearly so that inserted times are exact.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for linear progress t (clamped to [0, 1]).
float EaseValue(Ease ease, float t);

}  // namespace engine
