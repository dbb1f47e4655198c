// The portable math against the exact values (long double on x86-64 has 11 more bits than double)
// and the C library's rules for special values. Its sameness across platforms is shown by the
// replay corpus playing back in the web build.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>

#include "platform/portable_math/portable_math.h"

namespace portable = engine::portable;

namespace {

// Distance in units of the last place, counting across zero.
int64_t Ulps(float a, float b) {
    // Turns the sign-and-magnitude bits of a float into an integer that rises with its value. A
    // negative float reads as INT32_MIN plus its magnitude, so the subtraction gives minus the
    // magnitude: both zeros become 0 and the smallest negative subnormal becomes -1. The result is
    // 64 bits wide because the distance from -infinity to infinity does not fit in 32.
    auto ordered = [](float f) {
        const int32_t i = std::bit_cast<int32_t>(f);
        return i < 0 ? static_cast<int64_t>(INT32_MIN) - i : static_cast<int64_t>(i);
    };
    // Two NaNs agree whatever their bits. A NaN on one side only falls through to the subtraction
    // and comes out far more than one unit off.
    if (std::isnan(a) && std::isnan(b)) return 0;
    return std::llabs(ordered(a) - ordered(b));
}

// Every 4099th float of either sign, as far as `limit`.
void ForSampledFloats(float limit, const std::function<void(float)>& visit) {
    // Stepping through bit patterns spreads the samples evenly over the exponents, about 2046 for
    // each power of two, where equal steps in value would almost skip the small numbers. The odd
    // step also varies the lowest mantissa bits. The loop stops below 0x7f800000, the pattern of
    // infinity, so only finite values are visited, beginning with both zeros.
    for (uint32_t bits = 0; bits < 0x7f800000u; bits += 4099) {
        for (uint32_t sign : {0u, 0x80000000u}) {
            const float x = std::bit_cast<float>(bits | sign);
            if (std::fabs(x) <= limit) visit(x);
        }
    }
}

}  // namespace

TEST(PortableMath, WithinOneUnitInTheLastPlaceOfTheExactValue) {
    using Exact = long double (*)(long double);
    // The lambdas take long double, which selects the long double overloads of the C library. The
    // limit of 100 for exp is wide enough to take in results that overflow to infinity, above
    // about 88.7, and subnormal ones, below about -87.3.
    const struct {
        const char* name;
        float (*portable)(float);
        Exact exact;
        float limit;
        // Set for log alone, whose results at zero and below are checked among the special values
        // instead.
        bool positiveOnly = false;
    } functions[] = {
        {"sin", portable::Sin, [](long double x) { return std::sin(x); }, 1e5f},
        {"cos", portable::Cos, [](long double x) { return std::cos(x); }, 1e5f},
        {"tan", portable::Tan, [](long double x) { return std::tan(x); }, 1e5f},
        {"asin", portable::Asin, [](long double x) { return std::asin(x); }, 1.0f},
        {"acos", portable::Acos, [](long double x) { return std::acos(x); }, 1.0f},
        {"atan", portable::Atan, [](long double x) { return std::atan(x); }, 3e38f},
        {"exp", portable::Exp, [](long double x) { return std::exp(x); }, 100.0f},
        {"log", portable::Log, [](long double x) { return std::log(x); }, 3e38f, true},
    };
    for (const auto& f : functions) {
        int64_t worst = 0;
        float at = 0.0f;
        ForSampledFloats(f.limit, [&](float x) {
            if (f.positiveOnly && x <= 0.0f) return;
            // The reference is computed in long double and rounded to float only at the end, so it
            // is nearly always the closest float to the true result. One unit of difference is
            // then the whole allowance.
            const int64_t u = Ulps(f.portable(x), static_cast<float>(f.exact(x)));
            if (u > worst) {
                worst = u;
                at = x;
            }
        });
        EXPECT_LE(worst, 1) << f.name << " is " << worst << " units off at " << at;
    }
    int64_t atan2Worst = 0, powWorst = 0;
    ForSampledFloats(3e38f, [&](float y) {
        // One sampled value yields both arguments. x changes sign near y = 4.05, so the angle
        // passes through the vertical: y = 1 gives x = 1.13, y = 10 gives x = -2.2.
        const float x = -0.37f * y + 1.5f;
        atan2Worst = std::max(
            atan2Worst,
            Ulps(portable::Atan2(y, x), static_cast<float>(std::atan2(static_cast<long double>(y), x))));
        // fmod keeps the sign of y, so the power lies between -30 and 16 and is often fractional.
        // For example y = 10 tests 10 to the power 3, and y = -10 tests 10 to the power -17.
        const float base = std::fabs(y), power = std::fmod(y, 23.0f) - 7.0f;
        if (base > 1e-20f && base < 1e20f)
            powWorst =
                std::max(powWorst, Ulps(portable::Pow(base, power),
                                        static_cast<float>(std::pow(static_cast<long double>(base), power))));
    });
    EXPECT_LE(atan2Worst, 1);
    EXPECT_LE(powWorst, 1);
}

// Signed zeros, infinities, NaN and the exact cases the game's code leans on (a zero turn is no
// turn at all, pow(2, n) is a power of two).
TEST(PortableMath, SpecialValuesFollowTheCLibrary) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        // Values near the edges decide several rows: exp(89) exceeds the largest float, exp(-104)
        // is less than half the smallest subnormal and rounds to 0, and 1e-45f is stored as
        // 2^-149, whose log is -149 ln 2, or -103.27893.
        float got, expected;
    } cases[] = {
        {"sin -0", portable::Sin(-0.0f), -0.0f},
        {"cos 0", portable::Cos(0.0f), 1.0f},
        {"tan -0", portable::Tan(-0.0f), -0.0f},
        {"sin inf", portable::Sin(inf), nan},
        {"asin 1", portable::Asin(1.0f), 1.5707964f},
        {"acos -1", portable::Acos(-1.0f), 3.1415927f},
        {"acos 1", portable::Acos(1.0f), 0.0f},
        {"asin 2", portable::Asin(2.0f), nan},
        {"atan -inf", portable::Atan(-inf), -1.5707964f},
        {"atan2 +0 -0", portable::Atan2(0.0f, -0.0f), 3.1415927f},
        {"atan2 -0 +0", portable::Atan2(-0.0f, 0.0f), -0.0f},
        {"atan2 -0 -1", portable::Atan2(-0.0f, -1.0f), -3.1415927f},
        {"atan2 1 0", portable::Atan2(1.0f, 0.0f), 1.5707964f},
        {"atan2 inf -inf", portable::Atan2(inf, -inf), 2.3561945f},
        {"atan2 nan", portable::Atan2(nan, 1.0f), nan},
        {"exp 0", portable::Exp(0.0f), 1.0f},
        {"exp 89", portable::Exp(89.0f), inf},
        {"exp -104", portable::Exp(-104.0f), 0.0f},
        {"exp -inf", portable::Exp(-inf), 0.0f},
        {"exp -100 (subnormal)", portable::Exp(-100.0f), std::exp(-100.0f)},
        {"log 1", portable::Log(1.0f), 0.0f},
        {"log 0", portable::Log(0.0f), -inf},
        {"log -1", portable::Log(-1.0f), nan},
        {"log subnormal", portable::Log(1e-45f), -103.27893f},
        {"pow x 0", portable::Pow(nan, 0.0f), 1.0f},
        {"pow 1 y", portable::Pow(1.0f, nan), 1.0f},
        {"pow 2 10", portable::Pow(2.0f, 10.0f), 1024.0f},
        {"pow 2 -10", portable::Pow(2.0f, -10.0f), 1.0f / 1024.0f},
        {"pow -2 3", portable::Pow(-2.0f, 3.0f), -8.0f},
        {"pow -2 0.5", portable::Pow(-2.0f, 0.5f), nan},
        {"pow -0 -1", portable::Pow(-0.0f, -1.0f), -inf},
        {"pow 0 2", portable::Pow(0.0f, 2.0f), 0.0f},
        {"pow -1 inf", portable::Pow(-1.0f, inf), 1.0f},
        {"pow 0.5 inf", portable::Pow(0.5f, inf), 0.0f},
        {"pow 0.5 -inf", portable::Pow(0.5f, -inf), inf},
        {"pow inf -1", portable::Pow(inf, -1.0f), 0.0f},
        {"pow -inf 3", portable::Pow(-inf, 3.0f), -inf},
    };
    for (const auto& c : cases) {
        // NaN is unequal to itself and its bits may vary, so any NaN is accepted here.
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(c.got)) << c.what << ": " << c.got;
        } else {
            // Comparing bits tells -0 from +0, which a float comparison treats as equal, and
            // leaves no tolerance for the other values.
            EXPECT_EQ(std::bit_cast<uint32_t>(c.got), std::bit_cast<uint32_t>(c.expected))
                << c.what << ": " << c.got << " instead of " << c.expected;
        }
    }
}
