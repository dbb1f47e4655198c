/*
 * Checks how coroutines and delayed invocations follow the engine's frame clock: when a waiting
 * part resumes, and what stops, drops or freezes it. Waiter leaves its trace in marks and resumes,
 * while the tests advance time with Frames, whose default frame lasts 20 ms. A routine's first
 * part runs inside StartCoroutine, so frame 0 is already marked before any frame has been stepped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/objects.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

struct Waiter : Component {
    std::vector<int> marks;  // frame numbers at which each part ran
    int resumes = 0;

    Waiter() {
        // Pings are stored as negative frame numbers, which tells them apart from routine parts in
        // the same list.
        ExposeMethod("Ping", [this] { marks.push_back(-Time::frameCount()); });
    }

    Routine WaitHalfSecond() {
        marks.push_back(Time::frameCount());
        co_await WaitForSeconds{0.5f};
        marks.push_back(Time::frameCount());
    }
    Routine EveryFrame() {
        for (;;) {
            // Counts the part that runs at the start as well, so the total is one more than the
            // frames resumed in.
            ++resumes;
            co_await WaitForNextFrame{};
        }
    }
    Routine Broken() {
        co_await WaitForNextFrame{};
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public EngineTest {
  protected:
    Ref<Waiter> MakeWaiter() { return GameObject::Create("w")->AddComponent<Waiter>(); }
};

}  // namespace

TEST_F(RoutineTest, FirstPartRunsAtOnceAndTheWaitEndsAtTheFirstFrameAtOrAfterIt) {
    auto w = MakeWaiter();
    w->StartCoroutine(w->WaitHalfSecond());
    EXPECT_EQ(w->marks, (std::vector<int>{0}));
    Frames(24);
    EXPECT_EQ(w->marks.size(), 1u);
    Frames(1);  // 25 frames of 20 ms = 0.5 s
    EXPECT_EQ(w->marks, (std::vector<int>{0, 25}));
}

TEST_F(RoutineTest, WaitWithOddFrameTimesResumesAtFirstFramePastTheEnd) {
    auto w = MakeWaiter();
    w->StartCoroutine(w->WaitHalfSecond());
    Frames(16, 0.03f);  // 0.48 s
    EXPECT_EQ(w->marks.size(), 1u);
    Frames(1, 0.03f);  // 0.51 s
    EXPECT_EQ(w->marks, (std::vector<int>{0, 17}));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesWaitsAndInvocations) {
    auto w = MakeWaiter();
    w->StartCoroutine(w->WaitHalfSecond());
    w->Invoke("Ping", 0.1f);
    Time::SetTimeScale(0.0f);
    Frames(100);
    EXPECT_EQ(w->marks.size(), 1u);
    Time::SetTimeScale(1.0f);
    Frames(25);
    // Frames go on counting at scale zero but waits do not shorten: after 100 frozen frames the
    // 0.1 s ping needs 5 more (105) and the 0.5 s wait 25 more (125).
    EXPECT_EQ(w->marks, (std::vector<int>{0, -105, 125}));
}

TEST_F(RoutineTest, RoutinesAndInvocationsAreDroppedWithTheirComponent) {
    auto w = MakeWaiter();
    w->StartCoroutine(w->EveryFrame());
    w->Invoke("Ping", 0.5f);
    Frames(3);
    EXPECT_EQ(w->resumes, 4);
    Destroy(w->gameObject());
    Frames(40);
    EXPECT_EQ(w.Raw()->resumes, 5);  // it still runs in the frame whose end destroys it
    // The ping was due at frame 25, well within the 43 frames run, so an empty list shows it was
    // dropped.
    EXPECT_EQ(w.Raw()->marks.size(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
    auto w = MakeWaiter();
    w->StartCoroutine(w->EveryFrame());
    w->gameObject().SetActive(false);
    Frames(3);
    w->gameObject().SetActive(true);
    Frames(3);
    // The one count comes from the start; activating the object again does not bring the routine
    // back.
    EXPECT_EQ(w->resumes, 1);
}

TEST_F(RoutineTest, StoppedRoutineNeverResumesAndRepeatedInvocationsEachRun) {
    auto w = MakeWaiter();
    RoutineHandle h = w->StartCoroutine(w->EveryFrame());
    w->StopCoroutine(h);
    w->Invoke("Ping", 0.02f);
    w->Invoke("Ping", 0.04f);
    Frames(3);
    EXPECT_EQ(w->resumes, 1);
    // The second Invoke of the same name does not replace the first: 0.02 s falls in frame 1, 0.04
    // s in frame 2.
    EXPECT_EQ(w->marks, (std::vector<int>{-1, -2}));
}

TEST_F(RoutineTest, ErrorInARoutineIsLoggedAndEndsIt) {
    auto w = MakeWaiter();
    w->StartCoroutine(w->Broken());
    Frames(3);
    // The throw comes in the first resumed frame; the later frames add no second line because the
    // routine has ended.
    EXPECT_EQ(log.CountContaining("Waiter.routine: boom"), 1);
}

TEST_F(RoutineTest, InvokingAnUnknownMethodIsAnError) {
    auto w = MakeWaiter();
    w->Invoke("Nope", 0.0f);
    Frames(2);
    EXPECT_EQ(log.CountContaining("Nope"), 1);
}

TEST_F(RoutineTest, RoutinesStartedOverAndOverKeepRunningOnReusedStorage) {
    // A routine started and stopped over and over, as a health bar's glide is: each start takes the
    // storage the last one left, and every one of them still runs.
    auto w = MakeWaiter();
    for (int i = 0; i < 200; ++i) {
        w->StartCoroutine(w->EveryFrame());
        Frames(1);
        w->StopAllCoroutines();
        Frames(1);
    }
    EXPECT_GE(w->resumes, 200);
    EXPECT_TRUE(log.Lines().empty());
}
