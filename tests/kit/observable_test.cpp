/*
 * Checks how an Observable channel keeps its observers, dispatches to them and refuses the wrong
 * sort. Handler objects write into a journal vector, so a test can compare both the order and the
 * number of calls after Fire. Observers come from Bind, which keeps its target alive, from Listen,
 * which does not, or from plain functions and lambdas. The sort given to the channel's constructor
 * decides which of them it accepts, and whether Fire notifies its observers in turn or takes the
 * answer of the first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/events/kx_platform_data.h"
#include "kit/events/observable.h"
#include "kit/math/eval_point.h"
#include "platform/log/log.h"

using namespace Kelvo::Events;

namespace {

// A handler object that records what reached it into a shared journal.
struct Recorder {
    // Only a pointer to the journal is kept, so the vector has to outlive the calls made on the
    // recorder.
    explicit Recorder(std::vector<std::string>* journal, std::string name = "r", float answer = 0.0f)
        : journal(journal), name(std::move(name)), answer(answer) {}
    void OnPlain() { journal->push_back(name); }
    // The value is cut to an int to keep entries short: 5.0f reaching recorder "B" is written as
    // "B:5".
    void OnFloat(float v) { journal->push_back(name + ":" + std::to_string(static_cast<int>(v))); }
    // Differs from OnFloat only in its mark, '*' instead of ':', so the journal shows which method
    // of one target ran.
    void OnOtherFloat(float v) { journal->push_back(name + "*" + std::to_string(static_cast<int>(v))); }
    // Writes its entry before returning, so a test can tell a function that was never asked from
    // one whose answer was dropped.
    float Answer() {
        journal->push_back(name + "?");
        return answer;
    }
    void Throw(float) { throw std::runtime_error("handler failed"); }

    // Not owned; several recorders share one vector, which is what makes the order between them
    // visible.
    std::vector<std::string>* journal;
    std::string name;
    float answer;
};

// A recorder with a lifetime of its own, as a scene component has.
struct Mortal : Recorder {
    using Recorder::Recorder;
    // The flag is independent of the memory, so a test can have an owner that is destroyed but
    // still allocated.
    bool IsAlive() const { return alive; }
    bool alive = true;
};

// The first quoted name is the sort of the refused observer, the second the sort the channel was
// built with.
const std::string kWarningParameterOnCallback =
    "<color=red>ERROR: </color> Registering/Un-Registering Invalid Observer of type 'Parameter', type must "
    "be "
    "'Callback'";

}  // namespace

// The journal matters as much as the value: a single "A?" proves that B was not called at all, not
// merely that its 7 was discarded.
TEST(Observable, QueryIsAnsweredByTheFirstFunctionOnly) {
    std::vector<std::string> journal;
    auto a = std::make_shared<Recorder>(&journal, "A", 3.0f);
    auto b = std::make_shared<Recorder>(&journal, "B", 7.0f);
    Observable<float> channel(ObserverType::Callback);
    channel += Bind(a, &Recorder::Answer);
    channel += Bind(b, &Recorder::Answer);

    EXPECT_EQ(channel.Fire(), 3.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"A?"}));
}

// Firing a query with no observers is legal. Code asking for a path therefore has to be ready for
// a null Path, while a float query gives 0, which looks the same as a real answer of 0.
TEST(Observable, UnansweredQueriesReturnTheDefaultOfTheElementType) {
    EXPECT_EQ(Observable<float>(ObserverType::Callback).Fire(), 0.0f);
    EXPECT_EQ(Observable<KxPlatformData>(ObserverType::Callback).Fire().Path, nullptr);
    EXPECT_EQ(Observable<EvalPoint>(ObserverType::Callback).Fire(), EvalPoint({0, 0, 0}, {0, 0, 0}));
}

TEST(Observable, NotificationsReachEveryProcedureInOrderOfFirstAddition) {
    std::vector<std::string> journal;
    auto a = std::make_shared<Recorder>(&journal, "A");
    auto b = std::make_shared<Recorder>(&journal, "B");
    Observable<float> channel(ObserverType::Parameter);
    // B goes in before A, so the expected order follows registration, not the order in which the
    // recorders were made. Plain + changes the channel just as += does.
    Observable<float>& same = channel + Bind(b, &Recorder::OnFloat);
    EXPECT_EQ(&same, &channel);  // the operators hand back the channel itself
    channel += Bind(a, &Recorder::OnFloat);
    channel += Bind(b, &Recorder::OnOtherFloat);  // same target, other method: a second observer
    channel += Bind(b, &Recorder::OnFloat);       // already present: nothing changes

    channel.Fire(5.0f);
    // Four additions leave three observers; the repeated B.OnFloat neither runs twice nor moves to
    // the end.
    EXPECT_EQ(journal, (std::vector<std::string>{"B:5", "A:5", "B*5"}));
}

TEST(Observable, TheSameTargetAndMethodWrappedAnewIsOneObserver) {
    std::vector<std::string> journal;
    auto r = std::make_shared<Recorder>(&journal);
    Observable<float> channel(ObserverType::Parameter);
    // Action and Bind build separate wrapper objects here. They count as one observer because
    // target and method are equal, so one Fire gives one entry.
    channel += Action<float>(r, &Recorder::OnFloat);
    channel += Bind(r, &Recorder::OnFloat);
    channel.Fire(1.0f);
    EXPECT_EQ(journal.size(), 1u);

    channel -= Bind(r, &Recorder::OnFloat);  // removal finds it by identity too
    channel.Fire(1.0f);
    EXPECT_EQ(journal.size(), 1u);
}

TEST(Observable, ARegisteredObserverKeepsItsTargetAliveUntilRemoved) {
    std::vector<std::string> journal;
    auto r = std::make_shared<Recorder>(&journal);
    std::weak_ptr<Recorder> watch = r;
    Observable<> channel(ObserverType::Default);
    channel += Bind(r, &Recorder::OnPlain);
    // From here the channel holds the only strong reference to the recorder.
    r.reset();

    ASSERT_FALSE(watch.expired());
    channel.Fire();
    EXPECT_EQ(journal.size(), 1u);

    // lock() yields a temporary strong reference that ends with this statement, so the check below
    // sees only whether the channel let go of its own.
    channel -= Bind(watch.lock(), &Recorder::OnPlain);
    EXPECT_TRUE(watch.expired());
}

TEST(Observable, AnObserverOfTheWrongSortIsRefusedWithAWarning) {
    engine::LogCapture log;
    std::vector<std::string> journal;
    auto r = std::make_shared<Recorder>(&journal, "r", 9.0f);

    Observable<float> query(ObserverType::Callback);
    query += Bind(r, &Recorder::OnFloat);
    query.Fire(2.0f);  // the procedure was not added
    EXPECT_TRUE(journal.empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text, kWarningParameterOnCallback);

    Observable<float> notification(ObserverType::Parameter);
    notification += Bind(r, &Recorder::Answer);
    // Removal checks the sort as well, even though nothing was added; together with the addition
    // this gives the two warnings counted below.
    notification -= Bind(r, &Recorder::Answer);
    // The refused function would have answered 9, so 0 shows that it never got into the channel.
    EXPECT_EQ(notification.Fire(), 0.0f);
    EXPECT_EQ(log.Count("<color=red>ERROR: </color> Registering/Un-Registering Invalid Observer of type "
                        "'Callback', type must be 'Parameter'"),
              2);
}

TEST(Observable, AFailingObserverEndsTheDispatchAndReachesTheFirer) {
    std::vector<std::string> journal;
    auto a = std::make_shared<Recorder>(&journal, "A");
    auto b = std::make_shared<Recorder>(&journal, "B");
    Observable<float> channel(ObserverType::Parameter);
    channel += Bind(a, &Recorder::OnFloat);
    // Placed between two working observers, so the journal shows where the dispatch ended: "A:1"
    // is written and "B:1" is not.
    channel += Bind(b, &Recorder::Throw);
    channel += Bind(b, &Recorder::OnFloat);

    EXPECT_THROW(channel.Fire(1.0f), std::runtime_error);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:1"}));

    // The channel is usable again after the failed dispatch.
    channel -= Bind(b, &Recorder::Throw);
    // If the exception had left the channel in its dispatching state, changing its observers or
    // firing it again would not work here.
    channel.Fire(2.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:1", "A:2", "B:2"}));
}

namespace {
// Tries to change the channel it is notified by; optionally swallows the error.
struct Meddler {
    // A plain pointer back to the channel that holds this object through Bind; the channel has to
    // exist for as long as it can call the handler.
    Observable<float>* channel = nullptr;
    std::shared_ptr<Recorder> other;
    bool swallow = false;
    void OnFloat(float) {
        try {
            *channel += Bind(other, &Recorder::OnFloat);
        } catch (const std::logic_error&) {
            // When the error is swallowed the handler returns normally, and the channel has to
            // stop the dispatch by itself.
            if (!swallow) throw;
        }
    }
};
}  // namespace

// Runs once with the error passed on and once with it caught in the handler. The outcome must be
// the same, so a handler cannot hide a forbidden change from the code that called Fire.
TEST(Observable, ChangingObserversDuringTheChannelsOwnDispatchStopsItWithAnError) {
    for (bool swallow : {false, true}) {
        SCOPED_TRACE(swallow ? "handler swallows the error" : "error propagates");
        std::vector<std::string> journal;
        Observable<float> channel(ObserverType::Parameter);
        auto meddler = std::make_shared<Meddler>();
        meddler->channel = &channel;
        meddler->other = std::make_shared<Recorder>(&journal, "late");
        meddler->swallow = swallow;
        auto after = std::make_shared<Recorder>(&journal, "after");
        channel += Bind(meddler, &Meddler::OnFloat);
        channel += Bind(after, &Recorder::OnFloat);

        EXPECT_THROW(channel.Fire(1.0f), std::logic_error);
        EXPECT_TRUE(journal.empty());  // neither the refused observer nor the later one ran

        // Outside a dispatch the same change is fine.
        channel += Bind(meddler->other, &Recorder::OnFloat);
        // The meddler has to go before the next Fire, or it would try to change the channel again
        // and end that dispatch too.
        channel -= Bind(meddler, &Meddler::OnFloat);
        channel.Fire(3.0f);
        EXPECT_EQ(journal, (std::vector<std::string>{"after:3", "late:3"}));
    }
}

TEST(Observable, FunctionObserversCompareByFunction) {
    // Static, so the lambdas can use it without a capture; only a lambda without captures converts
    // to the function pointer below.
    static int calls = 0;
    Observable<int> channel(ObserverType::Parameter);
    void (*f)(int) = [](int v) { calls += v; };
    channel += f;
    channel += f;
    channel += [](int v) { calls += 10 * v; };
    channel.Fire(1);
    // f counts once for 1 and the other lambda adds 10. Had f been registered twice, the sum would
    // be 12.
    EXPECT_EQ(calls, 11);
}

TEST(Observable, TwoTypeChannelIsAnsweredByItsFirstFunction) {
    engine::LogCapture log;
    Observable<int, float> channel(ObserverType::CallbackAndParameter);
    EXPECT_EQ(channel.Fire(4), 0.0f);
    channel += [](int v) { return v * 0.5f; };
    channel += [](int v) { return v * 2.0f; };
    // The first function gives 4 * 0.5 = 2; the second would have given 8.
    EXPECT_EQ(channel.Fire(4), 2.0f);

    // The sort passed to the constructor decides, not the template arguments: the lambda fits
    // <int, float> and is still refused.
    Observable<int, float> wrongKind(ObserverType::Callback);
    wrongKind += [](int v) { return v * 0.5f; };
    EXPECT_EQ(wrongKind.Fire(4), 0.0f);
    EXPECT_EQ(log.CountContaining("of type 'CallbackAndParameter', type must be 'Callback'"), 1);
}

// A listener holds its owner weakly: once the owner is destroyed (IsAlive false) or freed, it is
// silenced in place. It stays registered (adding it again adds nothing, and it keeps its place),
// and a query it answers first gets the default rather than a later answer.
TEST(Observable, ListenersAreSilencedInPlaceOnceTheirOwnerIsDestroyedOrFreed) {
    std::vector<std::string> journal;
    auto a = std::make_shared<Mortal>(&journal, "A", 3.0f);
    auto b = std::make_shared<Mortal>(&journal, "B", 4.0f);
    const std::weak_ptr<Mortal> watchB = b;
    Observable<float> channel(ObserverType::Parameter);
    channel += Listen(a, &Recorder::OnFloat);
    channel += Listen(b, &Recorder::OnFloat);
    // Bind ignores IsAlive, so this observer still delivers "A*2" after the owner is marked
    // destroyed.
    channel += Bind(a, &Recorder::OnOtherFloat);  // held strongly: another observer
    Observable<float> query(ObserverType::Callback);
    query += Listen(a, &Recorder::Answer);
    query += Listen(b, &Recorder::Answer);
    channel.Fire(1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:1", "B:1", "A*1"}));
    EXPECT_EQ(query.Fire(), 3.0f);

    a->alive = false;  // destroyed, its memory still held here
    b.reset();         // freed: the channels did not keep it
    EXPECT_TRUE(watchB.expired());
    journal.clear();
    channel.Fire(2.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"A*2"}));
    // The silenced A still holds first place, so the query ends there with the default 0.
    EXPECT_EQ(query.Fire(), 0.0f);
    EXPECT_EQ(journal.size(), 1u);  // neither answer was asked

    channel += Listen(a, &Recorder::OnFloat);  // already there, silenced
    // Reviving the owner wakes the original entry. Had the addition above made a second one, "A:3"
    // would appear twice.
    a->alive = true;
    journal.clear();
    channel.Fire(3.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:3", "A*3"}));

    Observable<> plain(ObserverType::Default);
    // Recorder has no IsAlive, so here only the release of its memory can silence the listener.
    auto c = std::make_shared<Recorder>(&journal, "C");  // no lifetime of its own: silenced when freed
    plain += Listen(c, &Recorder::OnPlain);
    plain += Listen(a, &Recorder::OnPlain);
    c.reset();
    journal.clear();
    plain.Fire();
    EXPECT_EQ(journal, (std::vector<std::string>{"A"}));
}
