/*
 * Pins the results of the vector, list and array helpers, above all at their edges: ties,
 * overflow, empty input and indices out of range. Empty input is not treated alike, since some
 * helpers throw, some return a default and the bounds become non-finite. The shuffle tests replay
 * the same draws from the same seed, so they depend on the number and range of the draws as well
 * as on the resulting order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "kit/math/array_extensions.h"
#include "kit/math/list_extensions.h"
#include "kit/math/vector2_extensions.h"
#include "kit/math/vector3_extensions.h"
#include "platform/random/random.h"

using engine::Vec2;
using engine::Vec3;

TEST(VectorExtensions, ConversionsAndComponentHelpers) {
    EXPECT_EQ(Vector2Extensions::XZ(Vec2{2, 5}), Vec3(2, 0, 5));
    EXPECT_EQ(Vector3Extensions::XZ(Vec3{2, 7, 5}), Vec2(2, 5));
    EXPECT_EQ(Vector3Extensions::SetY(Vec3{1, 2, 3}, 9), Vec3(1, 9, 3));
    EXPECT_EQ(Vector3Extensions::Abs(Vec3{-1, 2, -3}), Vec3(1, 2, 3));
    // The largest magnitude counts, not the largest signed value: |-9| = 9 beats 4.
    EXPECT_EQ(Vector3Extensions::Max(Vec3{1, -9, 4}), 9.0f);
}

// An empty collection also yields 0, so callers cannot tell it from a match at index 0 by the
// result alone.
TEST(VectorExtensions, ClosestPointKeepsTheEarliestOfEqualDistances) {
    struct Case {
        std::vector<Vec2> collection;
        Vec2 point;
        int expected;
    };
    // A float ends near 3.4e38, and the distance from (0, 0) to (3e38, 3e38) is about 4.2e38, so
    // it becomes infinite.
    const float big = 3.0e38f;
    const Case cases[] = {
        {{{0, 0}, {2, 0}}, {1, 0}, 0},             // tie
        {{{5, 5}, {2, 0}, {1, 1}}, {1, 0.4f}, 2},  // nearest last
        {{}, {1, 1}, 0},                           // empty
        {{{big, big}, {-big, -big}}, {0, 0}, 0},   // every distance overflows: nothing beats the start
    };
    for (const Case& c : cases)
        EXPECT_EQ(Vector2Extensions::GetIndexOfClosestPoint(c.collection, c.point), c.expected);
}

TEST(VectorExtensions, LengthCentreAndBoundsOfPointSequences) {
    const std::vector<Vec3> path{{0, 0, 0}, {3, 4, 0}, {3, 4, 10}};
    EXPECT_EQ(Vector3Extensions::GetTotalLength(path), 15.0f);
    EXPECT_EQ(Vector3Extensions::GetTotalLength(std::vector<Vec3>{{1, 2, 3}}), 0.0f);
    EXPECT_THROW(Vector3Extensions::GetTotalLength(std::vector<Vec3>{}), std::logic_error);

    EXPECT_EQ(Vector3Extensions::GetCenter(std::vector<Vec3>{}), Vec3(0, 0, 0));
    // This is the mean of the points, x = (0 + 3 + 3) / 3 = 2, whereas the box below is centred
    // between the extremes, x = (0 + 3) / 2 = 1.5.
    EXPECT_EQ(Vector3Extensions::GetCenter(path), Vec3(2, 8.0f / 3.0f, 10.0f / 3.0f));

    Bounds box = Vector3Extensions::GetBounds(path);
    EXPECT_EQ(box.Center, Vec3(1.5f, 2, 5));
    EXPECT_EQ(box.Size, Vec3(3, 4, 10));
    EXPECT_EQ(Vector3Extensions::GetBounds(std::vector<Vec3>{{1, 2, 3}}), (Bounds{{1, 2, 3}, {0, 0, 0}}));
    // No points give a non-finite box and no exception, so callers have to rule out empty input
    // themselves.
    Bounds empty = Vector3Extensions::GetBounds(std::vector<Vec3>{});
    EXPECT_FALSE(std::isfinite(empty.Center.x));
    EXPECT_FALSE(std::isfinite(empty.Size.x));
}

TEST(ListExtensions, LastElementOperationsAndTheirErrorOnAnEmptyList) {
    std::vector<int> list{1, 2, 3};
    EXPECT_EQ(ListExtensions::Last(list), 3);
    EXPECT_EQ(ListExtensions::GetAndRemoveLast(list), 3);
    ListExtensions::RemoveLast(list);
    EXPECT_EQ(list, std::vector<int>{1});

    std::vector<int> empty;
    EXPECT_THROW(ListExtensions::Last(empty), std::out_of_range);
    EXPECT_THROW(ListExtensions::RemoveLast(empty), std::out_of_range);
    EXPECT_THROW(ListExtensions::GetAndRemoveLast(empty), std::out_of_range);
}

TEST(ListExtensions, ConvertsBetweenPlanAndWorldPoints) {
    EXPECT_EQ(ListExtensions::ConvertToVector3({{1, 2}, {3, 4}}), (std::vector<Vec3>{{1, 0, 2}, {3, 0, 4}}));
    EXPECT_TRUE(ListExtensions::ConvertToVector3({}).empty());
    EXPECT_EQ(ListExtensions::ConvertToVector2({{1, 9, 2}}), (std::vector<Vec2>{{1, 2}}));
}

TEST(ArrayExtensions, ClampedAndWrappedLookups) {
    const std::array<int, 3> a{10, 11, 12};
    struct Case {
        int index;
        int clamped;
    };
    for (Case c : {Case{7, 12}, Case{-4, 10}, Case{1, 11}})
        EXPECT_EQ(ArrayExtensions::GetAtIndexClamped(a, c.index), c.clamped);
    // Wrapping takes the remainder: 7 % 3 = 1. In C++ it keeps the sign of the index, so -3 gives
    // 0 but -4 gives -1, which is out of range.
    EXPECT_EQ(ArrayExtensions::GetAtIndexWrapped(a, 7), 11);
    EXPECT_EQ(ArrayExtensions::GetAtIndexWrapped(a, -3), 10);  // remainder 0
    EXPECT_THROW(ArrayExtensions::GetAtIndexWrapped(a, -4), std::out_of_range);

    const std::vector<const char*> none;
    // With no elements both lookups return a null pointer, whatever the index.
    EXPECT_EQ(ArrayExtensions::GetAtIndexClamped(none, 2), nullptr);
    EXPECT_EQ(ArrayExtensions::GetAtIndexWrapped(none, -5), nullptr);
}

namespace {
// Replays the two shuffles' draws from the same seed, to pin which ranges each one draws from.
std::vector<int> ExpectedListShuffle(std::vector<int> v, uint64_t seed) {
    engine::Random::InitState(seed);
    // Draws from i to the end, n - 1 times: 7 draws for 8 elements. Comparing i + 1 with the
    // signed size skips the loop for 0 or 1 elements.
    for (int i = 0; i + 1 < static_cast<int>(v.size()); ++i)
        std::swap(v[i], v[engine::Random::Range(i, static_cast<int>(v.size()))]);
    return v;
}
std::vector<int> ExpectedArrayShuffle(std::vector<int> v, uint64_t seed) {
    engine::Random::InitState(seed);
    // One draw per element, each over the whole range: 8 draws for 8 elements, so the same seed
    // leads to other swaps than in the list version.
    for (int i = 0; i < static_cast<int>(v.size()); ++i)
        std::swap(v[engine::Random::Range(0, static_cast<int>(v.size()))], v[i]);
    return v;
}
}  // namespace

TEST(Shuffle, ListAndArrayKeepTheirOwnDrawRangesAndThePermutation) {
    const std::vector<int> original{0, 1, 2, 3, 4, 5, 6, 7};
    for (uint64_t seed : {1u, 2u, 3u}) {
        std::vector<int> list = original;
        // The shuffle and the replay share one global generator, so each has to start from a fresh
        // seed.
        engine::Random::InitState(seed);
        ListExtensions::Shuffle(list);
        EXPECT_EQ(list, ExpectedListShuffle(original, seed));

        std::vector<int> array = original;
        engine::Random::InitState(seed);
        EXPECT_EQ(&ArrayExtensions::Shuffle(array), &array);
        EXPECT_EQ(array, ExpectedArrayShuffle(original, seed));

        std::sort(list.begin(), list.end());
        EXPECT_EQ(list, original);
    }
    // Lists of 0 or 1 elements draw nothing.
    engine::Random::InitState(9);
    std::vector<int> one{5};
    ListExtensions::Shuffle(one);
    // Had the shuffle drawn, this would be the second number of the seed, while the check below
    // reads the first.
    int next = engine::Random::Range(0, 1000);
    engine::Random::InitState(9);
    EXPECT_EQ(next, engine::Random::Range(0, 1000));
}
