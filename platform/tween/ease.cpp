/*
 * Turns linear tween progress into eased progress with closed-form curves. Input is clamped and
 * the two end points return early, so the switch sees only values strictly between 0 and 1. The
 * bounce cases share one piecewise helper, which they mirror or halve. Nothing is stored between
 * calls.
 */
#include "platform/tween/ease.h"

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/portable_math/portable_math.h"

namespace engine {

namespace {

constexpr float kBack = 1.70158f;
// The in-out curve squeezes each swing into half the time and half the height, so it takes a
// larger overshoot factor.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas with the same curvature, each shifted to its own centre and lifted so that
// neighbours meet at 1. At t = 1/2.75 the first gives 1, and the second gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    using mathf::kPi;
    // Clamping comes first so that an overrun such as 1.3 becomes exactly 1 and takes the early
    // return below.
    t = mathf::Clamp01(t);
    // The end points are exact for every curve (the Expo and Elastic formulas only approach them).
    if (t == 0.0f || t == 1.0f) return t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - portable::Cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return portable::Sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -0.5f * (portable::Cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = t - 1.0f;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            float u = t - 1.0f;
            return 1.0f - 8.0f * u * u * u * u;
        }
        case Ease::InExpo:
            return portable::Pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - portable::Pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * portable::Pow(2.0f, 20.0f * t - 10.0f)
                            : 1.0f - 0.5f * portable::Pow(2.0f, -20.0f * t + 10.0f);
        case Ease::InBack:
            return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
        }
        case Ease::InOutBack: {
            float u = 2.0f * t;
            // Both halves give 0.5 at u = 1, so the curve has no jump in the middle.
            if (u < 1.0f) return 0.5f * (u * u * ((kBackInOut + 1.0f) * u - kBackInOut));
            u -= 2.0f;
            return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
        }
        case Ease::InElastic: {
            // s is a quarter of the period p, which puts the sine at -1 when u = 0, so the negated
            // product reaches 1 there.
            constexpr float p = 0.3f, s = p / 4.0f;
            float u = t - 1.0f;
            return -(portable::Pow(2.0f, 10.0f * u) * portable::Sin((u - s) * (2.0f * kPi) / p));
        }
        case Ease::OutElastic: {
            constexpr float p = 0.3f, s = p / 4.0f;
            return portable::Pow(2.0f, -10.0f * t) * portable::Sin((t - s) * (2.0f * kPi) / p) + 1.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs the helper over its full range: t = 0.25 gives 0.5 * (1 -
            // OutBounce(0.5)), about 0.117.
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                            : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached only by a value outside the enumerators, which then eases linearly.
    return t;
}

}  // namespace engine
