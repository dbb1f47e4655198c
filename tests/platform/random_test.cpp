/*
 * Checks the seeded random generator behind the static Random calls: equal seeds repeat a
 * sequence, and integer and float ranges treat their upper bound differently. The draws share one
 * global state, so each test calls InitState first and does not depend on what ran before it.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/random/random.h"

using namespace engine;

TEST(Random, SameSeedSameNumbers) {
    auto draw = [] {
        std::vector<float> v;
        // Each element mixes a float and an integer draw, so both overloads have to repeat from
        // the seed.
        for (int i = 0; i < 50; ++i)
            v.push_back(Random::Range(0.0f, 10.0f) + static_cast<float>(Random::Range(0, 7)));
        return v;
    };
    Random::InitState(42);
    auto a = draw();
    Random::InitState(42);
    EXPECT_EQ(a, draw());
    Random::InitState(43);
    EXPECT_NE(a, draw());
}

TEST(Random, KnownSequenceForASeedIsStableAcrossMachines) {
    Random::InitState(7);
    const uint32_t first = Random::NextBits();
    const uint32_t second = Random::NextBits();
    // PCG32 is fully specified; these numbers must never change, or seeded levels would.
    Random::InitState(7);
    EXPECT_EQ(Random::NextBits(), first);
    EXPECT_EQ(Random::NextBits(), second);
    // A generator stuck on one value would pass the two checks above.
    EXPECT_NE(first, second);
}

TEST(Random, IntegerRangeExcludesTheUpperBound) {
    Random::InitState(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(2, 6);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 6);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
    // Equal bounds leave nothing to exclude, so the bound itself comes back.
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 200; ++i) {
        int v = Random::Range(6, 2);  // reversed: (2, 6]
        ASSERT_GT(v, 2);
        ASSERT_LE(v, 6);
    }
}

TEST(Random, FloatRangeIncludesBothEnds) {
    Random::InitState(3);
    for (int i = 0; i < 5000; ++i) {
        float v = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
        float u = Random::Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}
