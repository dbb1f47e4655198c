#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "track/interpolation_table.h"

using engine::Vec3;

namespace {

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// (0,0,0) -> (0,0,10) -> (0,0,30): segments of 10 and 20.
class StraightPath : public ::testing::Test {
  protected:
    void SetUp() override { table.InitializePoints(std::vector<Vec3>{{0, 0, 0}, {0, 0, 10}, {0, 0, 30}}); }
    InterpolationTable table;
};

}  // namespace

TEST_F(StraightPath, SamplesByArcLength) {
    EXPECT_EQ(table.Length(), 30.0f);
    struct Case {
        float t;
        Vec3 point, tangent;
    };
    const Case cases[] = {
        {0.5f, {0, 0, 15}, {0, 0, 1}},
        {10.0f / 30.0f, {0, 0, 10}, {0, 0, 1}},  // exactly at an interior point: that point's segment
        {0.0f, {0, 0, 0}, {0, 0, 1}},
        {1.0f, {0, 0, 30}, {0, 0, 0}},  // the end has the zero tangent
        {1.7f, {0, 0, 30}, {0, 0, 0}},
        {-0.2f, {0, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EvalPoint e = table.Evaluate(c.t);
        ExpectNear(e.Point, c.point);
        EXPECT_EQ(e.Tangent(), c.tangent);
    }
}

TEST_F(StraightPath, FindsTheClosestPositionToAWorldPoint) {
    struct Case {
        Vec3 world;
        float t;
        Vec3 point, tangent;
    };
    const Case cases[] = {
        {{3, 0, 20}, 20.0f / 30.0f, {0, 0, 20}, {0, 0, 0.5f}},  // blended tangent is not re-normalised
        {{0, 0, 40}, 1.0f, {0, 0, 30}, {0, 0, 0}},
        {{1, 0, -5}, 0.0f, {0, 0, 0}, {0, 0, 1}},
        {{0, 2, 5}, 5.0f / 30.0f, {0, 0, 5}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world.z);
        float t = -1.0f;
        EvalPoint e = table.Evaluate(c.world, t);
        EXPECT_FLOAT_EQ(t, c.t);
        ExpectNear(e.Point, c.point);
        ExpectNear(e.Tangent(), c.tangent);
        EXPECT_EQ(table.Evaluate(c.world), e);
        EXPECT_FLOAT_EQ(table.GetEvaluation(c.world), c.t);
    }
}

TEST(InterpolationTable, ACornerAfterAnEarlierProjectionYieldsTheCornerItself) {
    // The nearest position to (21, 0, 9) is the corner (20, 0, 10); segment 0's projection is
    // farther away and its parameter must not leak into the corner's answer.
    InterpolationTable table;
    table.InitializePoints(std::vector<Vec3>{{0, 0, 0}, {0, 0, 10}, {20, 0, 10}, {20, 0, 20}});
    float t = -1.0f;
    EvalPoint e = table.Evaluate(Vec3{21, 0, 9}, t);
    ExpectNear(e.Point, {20, 0, 10});
    EXPECT_FLOAT_EQ(t, 30.0f / 40.0f);
    EXPECT_EQ(e.Tangent(), Vec3(0, 0, 1));
    EXPECT_FLOAT_EQ(table.GetEvaluation({21, 0, 9}), 0.75f);
}

TEST(InterpolationTable, BuildsDistancesAndTangentsIncludingZeroLengthSegments) {
    InterpolationTable table;
    table.InitializePoints(std::vector<Vec3>{{0, 0, 0}, {0, 0, 10}, {0, 0, 10}, {0, 0, 30}});
    EXPECT_EQ(table.Length(), 30.0f);
    // The repeated point's zero-length segment is never sampled: its arc length selects the next one.
    EXPECT_EQ(table.Evaluate(10.0f / 30.0f), EvalPoint({0, 0, 10}, {0, 0, 1}));
    EXPECT_EQ(table.Evaluate(0.2f).Tangent(), Vec3(0, 0, 1));

    // Rebuilding replaces everything, also from the table's own points.
    table.InitializePoints(std::vector<Vec3>{{0, 0, 0}, {4, 0, 3}});
    table.InitializePoints(table.Points());
    EXPECT_EQ(table.Length(), 5.0f);
    EXPECT_EQ(table.Evaluate(0.0f), EvalPoint({0, 0, 0}, {0.8f, 0, 0.6f}));
}

TEST(InterpolationTable, SinglePointPathHasNoLength) {
    InterpolationTable table;
    table.InitializePoints(std::vector<Vec3>{{1, 2, 3}});
    EXPECT_EQ(table.Length(), 0.0f);
    for (float t : {0.0f, 0.5f, 1.0f, -1.0f}) EXPECT_EQ(table.Evaluate(t), EvalPoint({1, 2, 3}, {0, 0, 0}));
    EXPECT_TRUE(std::isnan(table.GetEvaluation({5, 5, 5})));
}

TEST(InterpolationTable, EmptyTablesRaiseIndexErrors) {
    InterpolationTable never;
    EXPECT_THROW(never.Evaluate(0.5f), std::out_of_range);
    EXPECT_THROW(never.Evaluate(Vec3{}), std::out_of_range);
    EXPECT_THROW(never.GetEvaluation(Vec3{}), std::out_of_range);

    InterpolationTable emptied;
    emptied.InitializePoints(std::vector<Vec3>{{0, 0, 0}, {0, 0, 8}});
    EXPECT_THROW(emptied.InitializePoints(std::vector<Vec3>{}), std::out_of_range);
    EXPECT_EQ(emptied.Length(), 8.0f);  // kept from before
    EXPECT_THROW(emptied.Evaluate(0.5f), std::out_of_range);
    emptied.InitializePoints(std::vector<Vec3>{{0, 0, 0}, {0, 0, 2}});
    EXPECT_EQ(emptied.Evaluate(0.5f).Point, Vec3(0, 0, 1));
}

TEST(InterpolationTable, TurnsAreReadAsPairsWithExclusiveBounds) {
    // Interior points at a quarter and at half of the length: the pair (0.25, 0.5).
    InterpolationTable table;
    table.InitializePoints(std::vector<Vec3>{{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 40}});
    EXPECT_TRUE(table.IsPointAwayFromTurn(0.3f, 0.125f));  // no turns before CalculateTurns
    table.CalculateTurns();
    struct Case {
        float time;
        bool away;
    };
    for (Case c : {Case{0.3f, false}, Case{0.125f, true}, Case{0.7f, true}, Case{0.6f, false}}) {
        EXPECT_EQ(table.IsPointAwayFromTurn(c.time, 0.125f), c.away) << c.time;
    }

    // Three interior marks: a time inside the first pair answers before the unpaired third mark
    // is reached; any other time reaches it.
    table.InitializePoints(std::vector<Vec3>{{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}, {0, 0, 40}});
    table.CalculateTurns();
    EXPECT_FALSE(table.IsPointAwayFromTurn(0.3f, 0.125f));
    EXPECT_THROW(table.IsPointAwayFromTurn(0.9f, 0.125f), std::out_of_range);
}
