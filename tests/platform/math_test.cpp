/*
 * Checks the rotation, vector and angle maths, partly within a tolerance and partly to the exact
 * bit. Bit equality matters where results are cached or replayed: LastResult and EulerCache may
 * reuse an answer only for an identical input, and Euler has to match the product of its axis
 * turns. SameBits serves the exact checks and ExpectNear the rest.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "platform/math/euler_cache.h"
#include "platform/math/last_result.h"
#include "platform/math/mathf.h"
#include "platform/math/quat.h"

using namespace engine;

namespace {
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Quat, EulerAppliesZThenXThenYInALeftHandedWorld) {
    // Yaw 90 turns forward to the right; pitch 90 turns forward down; roll 90 turns right to up.
    ExpectNear(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right());
    ExpectNear(Quat::Euler(90, 0, 0) * Vec3::Forward(), Vec3::Down());
    ExpectNear(Quat::Euler(0, 0, 90) * Vec3::Right(), Vec3::Up());
    // Order: z first, then x, then y.
    Quat q = Quat::Euler(30, 40, 50);
    // The rightmost factor acts first, so this product reads z, x, y from right to left.
    Quat manual = Quat::Euler(0, 40, 0) * Quat::Euler(30, 0, 0) * Quat::Euler(0, 0, 50);
    ExpectNear(q * Vec3(1, 2, 3), manual * Vec3(1, 2, 3));
}

namespace {
// Plain == would take +0 and -0 for equal and a NaN for different from itself; comparing the bits
// avoids both.
bool SameBits(Quat a, Quat b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
           std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z) &&
           std::bit_cast<uint32_t>(a.w) == std::bit_cast<uint32_t>(b.w);
}
}  // namespace

// Recorded runs replay only if every rotation comes out the same to the bit, signed zeros included
// (they decide the sign of later results): Euler is exactly the product of its three axis turns.
TEST(Quat, EulerIsItsThreeAxisTurnsToTheBit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Covers a negative zero on each axis, a tiny angle, turns past 180 and 360 degrees, and a
    // NaN, whose result must match in its bits as well.
    const Vec3 cases[] = {{0, 0, 0},      {-0.0f, 0, 0},   {0, -0.0f, 0},         {0, 0, -0.0f},
                          {0, 1.0f, 0},   {0, -1.0f, 0},   {-0.0f, 37.5f, -0.0f}, {30, 40, 50},
                          {1e-30f, 0, 0}, {-90, 180, 270}, {0, 370, 0},           {nan, 0, 0}};
    for (const Vec3& d : cases) {
        const Quat reference = Quat::AngleAxis(d.y, Vec3::Up()) * Quat::AngleAxis(d.x, Vec3::Right()) *
                               Quat::AngleAxis(d.z, Vec3::Forward());
        const Quat q = Quat::Euler(d);
        EXPECT_TRUE(SameBits(q, reference)) << d.x << " " << d.y << " " << d.z;
    }
}

TEST(LastResult, AnswersAgainOnlyForAnInputThatDiffersInItsBits) {
    LastResult<float, float> last;
    int computed = 0;
    const auto negate = [&computed](float v) {
        ++computed;
        return -v;
    };
    EXPECT_EQ(last.Get(2.0f, negate), -2.0f);
    EXPECT_EQ(last.Get(2.0f, negate), -2.0f);
    EXPECT_EQ(computed, 1);
    // +0 and -0 compare equal but are different inputs.
    EXPECT_TRUE(std::signbit(last.Get(0.0f, negate)));
    EXPECT_FALSE(std::signbit(last.Get(-0.0f, negate)));
    // One computation for 2.0 and one for each zero; the NaN below adds just one more for its two
    // calls.
    EXPECT_EQ(computed, 3);
    // A NaN input is remembered too (a NaN never equals itself).
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(last.Get(nan, negate)));
    EXPECT_TRUE(std::isnan(last.Get(nan, negate)));
    EXPECT_EQ(computed, 4);

    EulerCache turn;
    EXPECT_TRUE(SameBits(turn({0, 7.5f, 0}), Quat::Euler(0, 7.5f, 0)));
    // Differs from the call before only in the sign of a zero, so a cache that compared with ==
    // would return the earlier turn.
    EXPECT_TRUE(SameBits(turn({-0.0f, 7.5f, 0}), Quat::Euler(-0.0f, 7.5f, 0)));
}

TEST(Quat, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vec3 in, out;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},    {{10, 20, 30}, {10, 20, 30}}, {{-10, -20, -30}, {350, 340, 330}},
        {{0, 370, 0}, {0, 10, 0}}, {{45, 190, 5}, {45, 190, 5}},
    };
    // ExpectNear takes plain differences and does not wrap, so 359.99 would not pass for 0. The
    // tolerance is wider because these values are degrees, up to the hundreds.
    for (const Case& c : cases) ExpectNear(Quat::Euler(c.in).EulerAngles(), c.out, 2e-2f);
}

TEST(Quat, LookRotationFacesTheDirectionWithWorldUp) {
    ExpectNear(Quat::LookRotation({1, 0, 0}) * Vec3::Forward(), {1, 0, 0});
    ExpectNear(Quat::LookRotation({0, 0, -1}) * Vec3::Up(), {0, 1, 0});
    ExpectNear(Quat::LookRotation({0, 0, -1}).EulerAngles(), {0, 180, 0});
    // A zero vector has no direction to face, so the result is the identity.
    EXPECT_EQ(Quat::LookRotation(Vec3::Zero()), Quat::Identity());
    // Looking straight up is parallel to world up, which leaves the roll open, so only the forward
    // direction is checked.
    ExpectNear(Quat::LookRotation({0, 1, 0}) * Vec3::Forward(), {0, 1, 0});
}

TEST(Vec3, NormalisingATinyVectorGivesZero) {
    // Dividing by so small a length would give a full unit vector; below the cutoff the result is
    // zero instead.
    EXPECT_EQ(Vec3(1e-6f, 0, 0).Normalized(), Vec3::Zero());
    ExpectNear(Vec3(0, 3, 4).Normalized(), {0, 0.6f, 0.8f}, 1e-6f);
}

TEST(Mathf, DeltaAngleIsTheShortestWay) {
    EXPECT_FLOAT_EQ(mathf::DeltaAngle(350, 10), 20);
    // From 10 down through 0 to 350 is 20 degrees backwards, hence the negative sign.
    EXPECT_FLOAT_EQ(mathf::DeltaAngle(10, 350), -20);
    // Half a turn is equally short both ways; the positive one is returned.
    EXPECT_FLOAT_EQ(mathf::DeltaAngle(0, 180), 180);
}
