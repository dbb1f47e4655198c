/*
 * Checks when a sequence plays the tweens, gaps and callbacks placed in it, and the ways it can
 * end: played out, killed with or without completion, or lost together with a tween's target. Each
 * test builds its sequence, advances the engine with Frames, which steps 0.02 s by default, and
 * compares the recorded times, order and values. Lambdas write into locals of the test, so the
 * results can be read right after the frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/objects.h"
#include "platform/tween/tweens.h"
#include "support/engine_fixture.h"

using namespace engine;

using SequenceTest = EngineTest;

TEST_F(SequenceTest, InsertedTweenAndCallbackPlayAtTheirTimes) {
    auto obj = GameObject::Create("racer");
    const Vec3 goal{0, 0, 20};
    const Vec3 turn{0, 90, 0};
    int64_t calledAtUs = -1;
    Vec3 positionAtCall{};
    int64_t completedAtUs = -1;
    // The move covers 0 to 0.5 s and the turn 0.3 to 0.52 s, so the inserted turn, not the
    // appended move, decides when the sequence completes.
    Tweens::CreateSequence()
        .Append(Tweens::Move(obj->transform(), goal, 0.5f))
        .Insert(0.3f, Tweens::Rotate(obj->transform(), turn, 0.22f))
        .InsertCallback(0.5f,
                        [&] {
                            calledAtUs = Time::timeUs();
                            positionAtCall = obj->transform().position();
                        })
        .OnComplete([&] { completedAtUs = Time::timeUs(); });
    Frames(15);  // 0.3 s: the turn is due to start, not yet moved
    EXPECT_NEAR(obj->transform().eulerAngles().y, 0.0f, 1e-4f);
    Frames(1);
    EXPECT_GT(obj->transform().eulerAngles().y, 0.5f);
    Frames(14);
    EXPECT_EQ(calledAtUs, 500000);
    // The callback falls on the very moment the move ends and must already see the goal, so tweens
    // due at a time are applied before a callback at that time.
    EXPECT_EQ(positionAtCall, goal);
    EXPECT_EQ(completedAtUs, 520000);
    EXPECT_NEAR(obj->transform().eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(SequenceTest, AppendedPiecesFollowEachOtherAndTakeTheirStartWhenReached) {
    auto obj = GameObject::Create("pulse");
    std::vector<std::string> events;
    Tweens::CreateSequence()
        .Append(Tweens::Scale(obj->transform(), 1.1f, 0.1f).SetEase(Ease::OutSine).OnComplete([&] {
            events.push_back("up " + std::to_string(Time::timeUs()));
        }))
        .AppendInterval(0.1f)
        .AppendCallback([&] { events.push_back("mid " + std::to_string(Time::timeUs())); })
        .Append(Tweens::Scale(obj->transform(), 1.0f, 0.1f).SetEase(Ease::InSine))
        .OnComplete([&] { events.push_back("done " + std::to_string(Time::timeUs())); });
    Frames(12);  // 0.24 s: the second tween started from 1.1, not from the scale at creation
    // At 0.24 s the second tween is 0.4 through: InSine gives 1 - cos(36 degrees) = 0.19, so the
    // scale is about 1.1 - 0.1 * 0.19 = 1.08.
    EXPECT_GT(obj->transform().localScale().x, 1.05f);
    EXPECT_LT(obj->transform().localScale().x, 1.1f);
    Frames(10);
    EXPECT_EQ(events, (std::vector<std::string>{"up 100000", "mid 200000", "done 300000"}));
    EXPECT_EQ(obj->transform().localScale(), Vec3(1, 1, 1));
}

TEST_F(SequenceTest, CompletingASequenceRunsItsPendingCallbacksInOrder) {
    std::vector<int> order;
    float v = 0.0f;
    Sequence seq = Tweens::CreateSequence()
                       .Append(Tweens::To([&] { return v; }, [&](float x) { v = x; }, 5.0f, 1.0f))
                       .InsertCallback(0.1f, [&] { order.push_back(1); })
                       .InsertCallback(0.8f, [&] { order.push_back(2); })
                       .OnComplete([&] { order.push_back(3); });
    Frames(10);
    // At 0.2 s only the callback at 0.1 s has run; completing must add the one at 0.8 s, then
    // OnComplete, without running the first again.
    seq.Kill(true);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(v, 5.0f);
}

TEST_F(SequenceTest, KilledSequenceLeavesItsTweensWhereTheyStand) {
    auto obj = GameObject::Create("root");
    int called = 0;
    Tween move = Tweens::LocalMove(obj->transform(), {4, 0, 0}, 0.4f).SetEase(Ease::Linear);
    Sequence seq = Tweens::CreateSequence().Append(move).InsertCallback(0.3f, [&] { ++called; });
    Frames(10);
    seq.Kill();
    EXPECT_FALSE(move.IsActive());
    // Linear, 0.2 s of 0.4 s: half of the way to 4.
    EXPECT_NEAR(obj->transform().localPosition().x, 2.0f, 1e-4f);
    Frames(30);
    EXPECT_NEAR(obj->transform().localPosition().x, 2.0f, 1e-4f);
    EXPECT_EQ(called, 0);
}

TEST_F(SequenceTest, SequenceDiesWithTheTargetOfATweenInIt) {
    auto obj = GameObject::Create("moving");
    int called = 0;
    Sequence seq = Tweens::CreateSequence()
                       .Append(Tweens::Move(obj->transform(), {0, 0, 5}, 0.5f))
                       .InsertCallback(0.5f, [&] { ++called; });
    Frames(5);
    Destroy(obj);
    // Runs to 0.9 s, well past the callback at 0.5 s, which must not fire once the sequence is
    // gone.
    Frames(40);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(called, 0);
}

TEST_F(SequenceTest, EmptySequenceCompletesOnItsFirstFrame) {
    int completed = 0;
    Sequence seq = Tweens::CreateSequence().OnComplete([&] { ++completed; });
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, PlacingAPlayingTweenIsRefused) {
    float v = 0.0f;
    Tween playing = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    Frames(1);
    EXPECT_THROW(Tweens::CreateSequence().Append(playing), std::logic_error);
    Tween fresh = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    Tweens::CreateSequence().Append(fresh);
    // A tween that has not started is refused as well once a sequence holds it: it can belong to
    // one sequence only.
    EXPECT_THROW(Tweens::CreateSequence().Append(fresh), std::logic_error);
}
