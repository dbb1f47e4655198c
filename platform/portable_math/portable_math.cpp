#include "platform/portable_math/portable_math.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// Only +, -, *, / and sqrt on doubles below (and exact operations: comparisons, floor, fmod, sign
// and exponent bits), built without contraction into fused multiply-adds, so every step rounds the
// same way everywhere. The series are Taylor series, taken far enough that their error is below
// 1e-16 of the result on the reduced ranges.
namespace engine::portable {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kTwoPi = 0x1.921fb54442d18p+2;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// pi/2 in three parts of which the first two have 33 significant bits: k times either is exact for
// k below 2^20, so the reduction x - k pi/2 loses nothing to rounding there.
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;
// ln 2 in two parts; the first has 32 significant bits, so e times it is exact for any exponent.
constexpr double kLn2Hi = 0x1.62e42feep-1;
constexpr double kLn2Lo = 0x1.a39ef35793c76p-33;
constexpr double kInvLn2 = 0x1.71547652b82fep+0;

// The bits of a double and back (through memcpy: the web build's standard library has no bit_cast).
uint64_t BitsOf(double d) {
    uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}
double FromBits(uint64_t bits) {
    double d = 0.0;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

double PowerOfTwo(int k) {  // 2^k for -1022 <= k <= 1023, exactly
    return FromBits(static_cast<uint64_t>(k + 1023) << 52);
}

// sin and cos of r for |r| <= pi/4 (a little more is fine).
double SinKernel(double r) {
    const double z = r * r;
    const double p =
        -1.0 / 6.0 +
        z * (1.0 / 120.0 +
             z * (-1.0 / 5040.0 +
                  z * (1.0 / 362880.0 +
                       z * (-1.0 / 39916800.0 + z * (1.0 / 6227020800.0 + z * (-1.0 / 1307674368000.0))))));
    return r + r * z * p;
}

double CosKernel(double r) {
    const double z = r * r;
    const double p =
        1.0 / 24.0 +
        z * (-1.0 / 720.0 +
             z * (1.0 / 40320.0 +
                  z * (-1.0 / 3628800.0 +
                       z * (1.0 / 479001600.0 + z * (-1.0 / 87178291200.0 + z * (1.0 / 20922789888000.0))))));
    return 1.0 - 0.5 * z + z * z * p;
}

// x = r + n pi/2 with |r| <= pi/4 (about); returns r and the quadrant n mod 4.
double Reduce(double x, int& quadrant) {
    // Far out (beyond any angle a game turns through) a plain remainder keeps k small; the
    // remainder is exact, only 2 pi is not, and the result is still the same everywhere.
    if (std::fabs(x) > 1e6) x = std::fmod(x, kTwoPi);
    const double k = std::floor(x * kTwoOverPi + 0.5);
    quadrant = static_cast<int>(static_cast<int64_t>(k) & 3);
    return ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
}

// atan(t) for t >= 0.
double AtanPositive(double t) {
    const bool inverted = t > 1.0;
    if (inverted) t = 1.0 / t;
    // Two halvings of the angle: atan t = 2 atan(t / (1 + sqrt(1 + t^2))), leaving t <= tan(pi/16).
    t = t / (1.0 + std::sqrt(1.0 + t * t));
    t = t / (1.0 + std::sqrt(1.0 + t * t));
    const double z = t * t;
    // t - t^3/3 + t^5/5 - ... - t^19/19 + t^21/21, by Horner's rule in t^2.
    double s = 1.0 / 21.0;
    s = 1.0 / 19.0 - z * s;
    s = 1.0 / 17.0 - z * s;
    s = 1.0 / 15.0 - z * s;
    s = 1.0 / 13.0 - z * s;
    s = 1.0 / 11.0 - z * s;
    s = 1.0 / 9.0 - z * s;
    s = 1.0 / 7.0 - z * s;
    s = 1.0 / 5.0 - z * s;
    s = 1.0 / 3.0 - z * s;
    const double a = 4.0 * (t - t * z * s);
    return inverted ? kHalfPi - a : a;
}

// atan2 for finite y >= 0 and finite x, not both zero.
double Atan2NonNegative(double y, double x) {
    if (x == 0.0) return kHalfPi;
    const double a = AtanPositive(y / std::fabs(x));
    return x > 0.0 ? a : kPi - a;
}

// e^x in double for any x.
double ExpD(double x) {
    if (std::isnan(x)) return x;
    if (x > 709.0) return kInf;
    if (x < -745.0) return 0.0;
    const double k = std::floor(x * kInvLn2 + 0.5);
    const double r = (x - k * kLn2Hi) - k * kLn2Lo;  // |r| <= ln2 / 2
    // The Taylor series to r^13 as 1 + r (1 + r/2 (1 + r/3 (... (1 + r/13)))).
    double p = 1.0;
    for (int n = 13; n >= 1; --n) p = 1.0 + r * p / n;
    int e = static_cast<int>(k);
    // Scale in two steps where 2^e alone is outside the normal doubles.
    if (e < -1000) return p * PowerOfTwo(e + 1000) * PowerOfTwo(-1000);
    if (e > 1000) return p * PowerOfTwo(e - 1000) * PowerOfTwo(1000);
    return p * PowerOfTwo(e);
}

// ln x in double for finite x > 0.
double LogD(double x) {
    uint64_t bits = BitsOf(x);
    int e = static_cast<int>(bits >> 52) - 1023;
    if (e == -1023) {  // a subnormal double: scale it up first (exact)
        bits = BitsOf(x * 0x1p54);
        e = static_cast<int>(bits >> 52) - 1023 - 54;
    }
    double m = FromBits((bits & 0x000fffffffffffffULL) | 0x3ff0000000000000ULL);  // [1, 2)
    if (m > 0x1.6a09e667f3bcdp+0) {  // above sqrt 2: use m/2 in [sqrt 1/2, 1)
        m *= 0.5;
        ++e;
    }
    // ln m = 2 atanh s with s = (m - 1) / (m + 1), |s| <= 0.1716.
    const double f = m - 1.0;
    const double s = f / (2.0 + f);
    const double z = s * s;
    double p = 1.0 / 21.0;
    for (int n = 19; n >= 3; n -= 2) p = 1.0 / n + z * p;
    const double lnM = 2.0 * s + 2.0 * s * z * p;
    const double de = static_cast<double>(e);
    return de * kLn2Hi + (de * kLn2Lo + lnM);
}

bool IsOddInteger(float y) {
    return std::fabs(y) < 0x1p24f && std::floor(y) == y && (static_cast<int64_t>(y) & 1) != 0;
}

}  // namespace

float Sin(float x) {
    if (x == 0.0f || std::isnan(x)) return x;  // keeps the sign of zero
    if (std::isinf(x)) return std::numeric_limits<float>::quiet_NaN();
    int n = 0;
    const double r = Reduce(x, n);
    const double v = (n & 1) ? CosKernel(r) : SinKernel(r);
    return static_cast<float>(n & 2 ? -v : v);
}

float Cos(float x) {
    if (std::isnan(x)) return x;
    if (std::isinf(x)) return std::numeric_limits<float>::quiet_NaN();
    int n = 0;
    const double r = Reduce(x, n);
    const double v = (n & 1) ? SinKernel(r) : CosKernel(r);
    return static_cast<float>((n == 1 || n == 2) ? -v : v);
}

float Tan(float x) {
    if (x == 0.0f || std::isnan(x)) return x;
    if (std::isinf(x)) return std::numeric_limits<float>::quiet_NaN();
    int n = 0;
    const double r = Reduce(x, n);
    const double s = SinKernel(r), c = CosKernel(r);
    return static_cast<float>((n & 1) ? -c / s : s / c);
}

float Atan(float x) {
    if (x == 0.0f || std::isnan(x)) return x;
    if (std::isinf(x)) return static_cast<float>(std::copysign(kHalfPi, static_cast<double>(x)));
    const double a = AtanPositive(std::fabs(static_cast<double>(x)));
    return static_cast<float>(std::signbit(x) ? -a : a);
}

float Atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const double dy = y, dx = x;
    double a;
    if (y == 0.0f) {
        // +-0 towards +x (or +0), +-pi towards -x (or -0).
        a = (x > 0.0f || (x == 0.0f && !std::signbit(x))) ? 0.0 : kPi;
    } else if (std::isinf(x) && std::isinf(y)) {
        a = x > 0.0f ? kQuarterPi : 3.0 * kQuarterPi;
    } else if (std::isinf(x)) {
        a = x > 0.0f ? 0.0 : kPi;
    } else if (std::isinf(y)) {
        a = kHalfPi;
    } else {
        a = Atan2NonNegative(std::fabs(dy), dx);
    }
    return static_cast<float>(std::signbit(y) ? -a : a);
}

float Asin(float x) {
    if (x == 0.0f || std::isnan(x)) return x;
    if (std::fabs(x) > 1.0f) return std::numeric_limits<float>::quiet_NaN();
    const double d = std::fabs(static_cast<double>(x));
    const double a = Atan2NonNegative(d, std::sqrt((1.0 - d) * (1.0 + d)));
    return static_cast<float>(std::signbit(x) ? -a : a);
}

float Acos(float x) {
    if (std::isnan(x)) return x;
    if (std::fabs(x) > 1.0f) return std::numeric_limits<float>::quiet_NaN();
    const double d = x;
    return static_cast<float>(Atan2NonNegative(std::sqrt((1.0 - d) * (1.0 + d)), d));
}

float Exp(float x) {
    return static_cast<float>(ExpD(x));
}

float Log(float x) {
    if (std::isnan(x) || x == std::numeric_limits<float>::infinity()) return x;
    if (x == 0.0f) return -std::numeric_limits<float>::infinity();
    if (x < 0.0f) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(LogD(x));
}

float Pow(float x, float y) {
    if (y == 0.0f || x == 1.0f) return 1.0f;
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const bool odd = IsOddInteger(y);
    if (x == 0.0f) {
        const float magnitude = y < 0.0f ? std::numeric_limits<float>::infinity() : 0.0f;
        return odd ? std::copysign(magnitude, x) : magnitude;
    }
    if (x == -1.0f && std::isinf(y)) return 1.0f;
    const bool negative = x < 0.0f;
    if (negative && !std::isinf(x) && std::floor(y) != y) return std::numeric_limits<float>::quiet_NaN();
    const double ax = std::fabs(static_cast<double>(x));
    double r;
    if (std::isinf(y)) {
        r = (ax < 1.0) == (y < 0.0f) ? kInf : 0.0;
    } else if (std::isinf(x)) {
        r = y < 0.0f ? 0.0 : kInf;
    } else {
        r = ExpD(static_cast<double>(y) * LogD(ax));
    }
    const float f = static_cast<float>(r);
    return negative && odd ? -f : f;
}

}  // namespace engine::portable

extern "C" {
float reef_sinf(float x) {
    return engine::portable::Sin(x);
}
float reef_cosf(float x) {
    return engine::portable::Cos(x);
}
float reef_tanf(float x) {
    return engine::portable::Tan(x);
}
float reef_asinf(float x) {
    return engine::portable::Asin(x);
}
float reef_acosf(float x) {
    return engine::portable::Acos(x);
}
float reef_atanf(float x) {
    return engine::portable::Atan(x);
}
float reef_atan2f(float y, float x) {
    return engine::portable::Atan2(y, x);
}
float reef_expf(float x) {
    return engine::portable::Exp(x);
}
float reef_logf(float x) {
    return engine::portable::Log(x);
}
float reef_powf(float x, float y) {
    return engine::portable::Pow(x, y);
}
}
