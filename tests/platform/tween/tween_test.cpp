/*
 * Checks single tweens: the easing curves, then start value, timing, loops, killing, handles,
 * shakes and the ways a tween ends early. The engine tests start a tween on a transform or on a
 * getter and setter pair, step time with Frames (0.02 s a frame unless given) and compare the
 * value with one worked out from the ease. Values on the way are compared with a tolerance, while
 * end values are mostly compared exactly, because a finished tween must write its target itself
 * and not a rounded neighbour.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/core/objects.h"
#include "platform/math/mathf.h"
#include "platform/tween/tweens.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Plain component with a value to animate, so that a tween can be linked to a component instead of
// to a whole object.
struct Holder : Component {
    float value = 0.0f;
};

void ExpectVec(Vec3 a, Vec3 b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

using TweenTest = EngineTest;

TEST(EaseTest, CurvesMatchTheirFormulasAndEndExactly) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Expected values come from the closed formulas. OutBack at 0.5 is 1 - 2.70158 * 0.125 +
    // 1.70158 * 0.25 = 1.0877, so it passes the target on the way. OutBounce at 1 / 2.75 is the
    // first touch of 1, and at 0.5 it is in the second arc: 7.5625 * 0.04545^2 + 0.75 = 0.765625.
    // InBounce mirrors it: 1 - 0.765625.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
    // Walks the enum by number from 0 to InOutBounce, so an ease placed after InOutBounce would go
    // untested. The ends must be exact for the end values of tweens to be exact.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f) << e;
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f) << e;
    }
}

TEST_F(TweenTest, PlaysFromTheNextFrameWithTheDefaultEaseAndEndsOnTime) {
    auto obj = GameObject::Create("mover");
    obj->transform().SetLocalPosition({0, 1, 0});
    int completed = 0, updates = 0;
    Tween t =
        Tweens::LocalMove(obj->transform(), {10, 1, 0}, 0.5f).OnUpdate([&] { ++updates; }).OnComplete([&] {
            ++completed;
        });
    for (int frame = 1; frame <= 5; ++frame) {
        Frames(1, 0.1f);
        // Each 0.1 s frame is a fifth of the 0.5 s, so frame 1 is already at 0.2: no frame is
        // spent on the start value.
        const float expected = 10.0f * EaseValue(kDefaultEase, 0.2f * static_cast<float>(frame));
        EXPECT_NEAR(obj->transform().localPosition().x, expected, 1e-4f) << frame;
        EXPECT_EQ(t.IsActive(), frame < 5);
    }
    EXPECT_EQ(obj->transform().localPosition(), Vec3(10, 1, 0));
    // The frame that ends the tween counts as an update too, hence five and not four.
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(completed, 1);
    Frames(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, StartValueIsTakenWhenTheDelayEnds) {
    float v = 0.0f;
    Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 0.2f)
                  .SetEase(Ease::Linear)
                  .SetDelay(0.1f);
    Frames(1, 0.05f);
    v = 4.0f;  // changed before the delay ends: the tween starts from here
    Frames(1, 0.05f);
    EXPECT_FLOAT_EQ(v, 4.0f);
    Frames(2, 0.05f);
    // Half of the 0.2 s has passed since the delay ended: 4 + (10 - 4) * 0.5 = 7. A start taken at
    // creation would give 5.
    EXPECT_NEAR(v, 7.0f, 1e-4f);
    Frames(2, 0.05f);
    EXPECT_EQ(v, 10.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RotationTurnsTheShortestWay) {
    auto obj = GameObject::Create("turner");
    obj->transform().SetEulerAngles({0, 350, 0});
    Tweens::Rotate(obj->transform(), {0, 10, 0}, 0.2f).SetEase(Ease::Linear);
    Frames(1, 0.1f);
    // From 350 to 10 the short way is 20 degrees, so halfway is 0. DeltaAngle is used because a
    // tiny error could make the angle read as just under 360.
    EXPECT_NEAR(mathf::DeltaAngle(obj->transform().eulerAngles().y, 0.0f), 0.0f,
                1e-3f);  // through 0, not 180
    Frames(1, 0.1f);
    EXPECT_NEAR(obj->transform().eulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(TweenTest, IntegerTweenWritesRoundedValuesAndEndsOnTarget) {
    int rank = 9970;
    std::vector<int> seen;
    Tweens::ToInt([&] { return rank; }, [&](int r) { rank = r; }, 9968, 3.0f)
        .SetEase(Ease::InOutSine)
        .OnUpdate([&] { seen.push_back(rank); });
    // The 3 s take 150 frames; the ten extra ones show that no update follows the end.
    Frames(160);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 9968);
    EXPECT_EQ(seen.size(), 150u);
    // OnUpdate runs after the setter, so seen holds the value of each frame. Rounding must not
    // make the count step back up on its way down.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i], seen[i - 1]);
}

TEST_F(TweenTest, LoopsRestartOrComeBack) {
    struct Case {
        LoopType type;
        int loops;
        float midway, end;  // value after 1.5 loops, and at the end
    };
    // A loop lasts 10 frames. After 15 the second loop is halfway, which is 5 going up (Restart)
    // as well as coming back (Yoyo). An even number of Yoyo loops ends at the start value, an odd
    // number at the target.
    for (const Case c : {Case{LoopType::Restart, 2, 5.0f, 10.0f}, Case{LoopType::Yoyo, 2, 5.0f, 0.0f},
                         Case{LoopType::Yoyo, 3, 5.0f, 10.0f}}) {
        float v = 0.0f;
        Tweens::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 0.2f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type);
        Frames(15);
        EXPECT_NEAR(v, c.midway, 1e-4f);
        Frames(5 + 10 * (c.loops - 2));
        EXPECT_EQ(v, c.end);
        // No tween may outlive its round, since the lambdas refer to this round's v.
        EXPECT_EQ(Tweens::ActiveCount(), 0);
    }
}

TEST_F(TweenTest, KillStopsWhereItStandsOrCompletes) {
    for (bool complete : {false, true}) {
        auto obj = GameObject::Create("k");
        int completed = 0;
        Tween t = Tweens::Scale(obj->transform(), 3.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
            ++completed;
        });
        Frames(10);  // 0.2 s: scale 1.4
        t.Kill(complete);
        // Scale goes from 1 to 3 in 1 s: 1 + 2 * 0.2 = 1.4 where it was stopped. Completing jumps
        // to 3 and calls OnComplete once.
        const Vec3 expected = complete ? Vec3{3, 3, 3} : Vec3{1.4f, 1.4f, 1.4f};
        ExpectVec(obj->transform().localScale(), expected);
        EXPECT_FALSE(t.IsActive());
        Frames(50);
        ExpectVec(obj->transform().localScale(), expected);
        EXPECT_EQ(completed, complete ? 1 : 0);
        t.Kill(true);  // a handle of an ended tween does nothing
        EXPECT_EQ(completed, complete ? 1 : 0);
    }
}

TEST_F(TweenTest, StaleHandleNeverReachesTheTweenReusingItsSlot) {
    float a = 0.0f, b = 0.0f;
    Tween first = Tweens::To([&] { return a; }, [&](float x) { a = x; }, 1.0f, 0.02f);
    Frames(2);
    ASSERT_FALSE(first.IsActive());
    Tween second = Tweens::To([&] { return b; }, [&](float x) { b = x; }, 1.0f, 1.0f);
    ASSERT_EQ(first.index(), second.index());  // the slot was recycled
    first.Kill();
    // Were this to reach the second tween, the 5 s delay would keep b from arriving within the 51
    // frames below.
    first.SetDelay(5.0f);
    EXPECT_TRUE(second.IsActive());
    Frames(51);
    EXPECT_EQ(b, 1.0f);
}

TEST_F(TweenTest, KillByTargetReachesEveryTweenOfThatTargetOnly) {
    auto a = GameObject::Create("a");
    auto b = GameObject::Create("b");
    float value = 0.0f;
    int token = 0;
    Tween alone = Tweens::LocalMove(a->transform(), {5, 0, 0}, 1.0f);
    Tween nested = Tweens::Scale(a->transform(), 2.0f, 1.0f);
    Tween other = Tweens::LocalMove(b->transform(), {5, 0, 0}, 1.0f);
    // A tween built from a getter and setter gets its target by hand here; any address can serve
    // as the key, even that of a local.
    Tweens::To([&] { return value; }, [&](float x) { value = x; }, 1.0f, 1.0f).SetTarget(&token);
    int sequenceDone = 0;
    Sequence seq =
        Tweens::CreateSequence().Append(nested).AppendInterval(0.1f).OnComplete([&] { ++sequenceDone; });
    Frames(5);
    // The count covers the tween playing alone and the one inside the sequence, but not the
    // sequence itself.
    EXPECT_EQ(Tweens::Kill(&a->transform()), 2);
    EXPECT_EQ(Tweens::Kill(&token, true), 1);
    EXPECT_FALSE(alone.IsActive());
    EXPECT_FALSE(nested.IsActive());
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(other.IsActive());
    EXPECT_TRUE(seq.IsActive());  // plays on without the tween taken out of it
    const Vec3 scale = a->transform().localScale();
    // With its tween removed, the sequence still completes: 1 s plus the 0.1 s interval is 55
    // frames, and 65 have passed by the end.
    Frames(60);
    EXPECT_EQ(a->transform().localScale(), scale);
    EXPECT_EQ(sequenceDone, 1);
    EXPECT_EQ(b->transform().localPosition(), Vec3(5, 0, 0));
}

TEST_F(TweenTest, ShakeStaysWithinStrengthAndEndsExactlyAtRest) {
    auto node = GameObject::Create("shake");
    const Vec3 rest{1, 2, 3};
    node->transform().SetLocalPosition(rest);
    int completed = 0;
    Tweens::ShakePosition(node->transform(), 0.5f, Vec3{0.5f, 0.5f, 0.5f}, 10, 90.0f, true).OnComplete([&] {
        ++completed;
    });
    float largest = 0.0f;
    // The shake lasts 25 frames. These 24 are checked axis by axis against the strength, and the
    // last one must land on the rest position exactly, with no offset left over.
    for (int i = 0; i < 24; ++i) {
        Frames(1);
        const Vec3 off = node->transform().localPosition() - rest;
        for (float c : {off.x, off.y, off.z}) EXPECT_LE(std::fabs(c), 0.5f + 1e-5f);
        largest = std::max(largest, off.Magnitude());
    }
    // Without this lower bound, a shake that never moves the node would pass.
    EXPECT_GT(largest, 0.1f);
    Frames(1);
    EXPECT_EQ(node->transform().localPosition(), rest);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ShakeIsTheSameForTheSameSeed) {
    auto node = GameObject::Create("shake");
    std::vector<Vec3> runs[2];
    for (auto& run : runs) {
        // Seeding again before each run must give the same path. The 15 frames cover the whole 0.3
        // s, so the first shake has ended before the second starts from the same place.
        Random::InitState(7);
        Tweens::ShakePosition(node->transform(), 0.3f, 1.0f);
        for (int i = 0; i < 15; ++i) {
            Frames(1);
            run.push_back(node->transform().localPosition());
        }
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(TweenTest, TweenDiesSilentlyWithItsTarget) {
    auto obj = GameObject::Create("doomed");
    auto keeper = GameObject::Create("keeper");
    auto holder = keeper->AddComponent<Holder>();
    int calls = 0;
    Tween onObject =
        Tweens::LocalMove(obj->transform(), {1, 0, 0}, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] {
            ++calls;
        });
    // The lambdas hold a raw pointer to the component, so the link is what keeps them from being
    // called after it is destroyed.
    Tween linked = Tweens::To([h = holder.Get()] { return h->value; },
                              [h = holder.Get()](float x) { h->value = x; }, 1.0f, 1.0f)
                       .SetLink(*holder)
                       .OnComplete([&] { ++calls; });
    Frames(2);
    Destroy(obj);
    Destroy(*holder);
    Frames(1);  // destruction happens at the end of this frame
    // Updates counted while the target was still alive are dropped; from here on neither OnUpdate
    // nor OnComplete may run, even past the 1 s at which the tweens would have ended.
    calls = 0;
    Frames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(onObject.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, TimeScaleZeroFreezesTweens) {
    float v = 0.0f;
    int updates = 0;
    Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.4f)
                  .SetEase(Ease::Linear)
                  .OnUpdate([&] { ++updates; });
    Frames(10);
    Time::SetTimeScale(0.0f);
    Frames(100);
    EXPECT_NEAR(v, 0.5f, 1e-5f);
    // Frozen frames do not call OnUpdate either: the count stays at that of the first 10 frames.
    EXPECT_EQ(updates, 10);
    Time::SetTimeScale(0.5f);
    // At half speed a frame advances 0.01 s, so the remaining 0.2 s need exactly 20 frames.
    Frames(19);
    EXPECT_TRUE(t.IsActive());
    Frames(1);
    EXPECT_EQ(v, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ErrorInACallbackIsLoggedAndEndsOnlyThatTween) {
    float a = 0.0f, b = 0.0f;
    Tween bad = Tweens::To([&] { return a; }, [&](float x) { a = x; }, 1.0f, 0.1f).OnUpdate([] {
        throw std::runtime_error("boom");
    });
    Tweens::To([&] { return b; }, [&](float x) { b = x; }, 1.0f, 0.1f);
    Frames(10);
    // One entry although ten frames ran: the tween is ended by the first throw and is not tried
    // again.
    EXPECT_EQ(log.Count("Tween OnUpdate: boom"), 1);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_EQ(b, 1.0f);
}

TEST_F(TweenTest, SceneLoadDropsEveryTweenWithoutCallbacks) {
    SceneManager::RegisterScene(0, "Level", [] {});
    auto obj = GameObject::Create("o");
    float v = 0.0f;
    int calls = 0;
    Tweens::LocalMove(obj->transform(), {1, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).OnUpdate([&] { ++calls; });
    SceneManager::LoadScene(0);
    Frames(1);
    // Calls made before the load took effect are allowed, so counting starts afresh after that
    // frame.
    calls = 0;
    Frames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}
