// Timed routines and delayed invocations, resumed at frame boundaries in scaled game time.
#include <algorithm>
#include <cmath>

#include "platform/core/engine_internal.h"

namespace engine {

// Rounds to the nearest microsecond instead of cutting off: 0.7f is stored as about 0.69999999,
// which would truncate to 699999 but rounds to 700000.
int64_t SecondsToUs(float seconds) {
    return std::llround(static_cast<double>(seconds) * 1e6);
}

void Routine::Resume() {
    _h.resume();
    if (_h.promise().error) {
        auto e = _h.promise().error;
        // Cleared before the rethrow, with a local copy keeping the exception alive, so the
        // promise no longer holds an error that has been reported.
        _h.promise().error = nullptr;
        std::rethrow_exception(e);
    }
}

namespace {
// Resets the state left by the previous wait. Callers fill in wakeUs or until afterwards, since
// this call clears the predicate.
void Suspend(Routine::Handle h, RoutineWait::Kind kind) {
    auto& w = h.promise().wait;
    w.kind = kind;
    w.suspendedFrame = Time::frameCount();
    w.until = nullptr;
}
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::Kind::Seconds);
    // Counted from the clock at suspension, not from the previous deadline. If a wait due at
    // 500000 is resumed at 510000, a following wait of 0.5 s ends at 1010000.
    h.promise().wait.wakeUs = Time::timeUs() + SecondsToUs(seconds);
}

void WaitForNextFrame::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::Kind::NextFrame);
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::Kind::Until);
    h.promise().wait.until = predicate;
}

namespace Scheduler {
namespace {

bool Due(const RoutineWait& w) {
    const auto& t = State().time;
    // Tested before the kind, so even WaitForSeconds{0} suspended in frame 10 resumes in frame 11
    // at the earliest, and a predicate is not called again in the frame it suspended in.
    if (t.frame <= w.suspendedFrame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::Seconds:
            return t.timeUs >= w.wakeUs;
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::Until:
            return !w.until || w.until();
        case RoutineWait::Kind::None:
            return true;
    }
    return true;
}

// Resumes a routine under its owner's name; false when it has finished or failed.
bool Step(RoutineEntry& e, Component& owner) {
    bool ok = Guarded(owner, "routine", [&] { e.routine.Resume(); });
    return ok && !e.routine.done();
}

}  // namespace

// Runs the routine up to its first suspension before returning. A result of 0 means nothing was
// started; a routine that finishes or fails in that first step still returns its id, and its entry
// waits for the sweep in RunDue.
RoutineHandle Start(Component& owner, Routine routine) {
    auto& s = State();
    // Nothing runs on an inactive or destroyed object, as the engine does.
    if (!routine.valid() || !owner.IsAlive() || !owner.gameObject().activeInHierarchy()) return 0;
    std::unique_ptr<RoutineEntry> entry;
    if (s.spareRoutines.empty()) {
        entry = std::make_unique<RoutineEntry>();
    } else {
        entry = std::move(s.spareRoutines.back());
        s.spareRoutines.pop_back();
        // A spare may still carry the flag that retired it; left set, RunDue would skip the new
        // routine and sweep it away.
        entry->stopped = false;
    }
    entry->id = ++s.nextRoutineId;
    entry->owner = owner.weak_from_this();
    entry->ownerPtr = &owner;
    entry->routine = std::move(routine);
    RoutineHandle id = entry->id;
    // The first step may start more routines and make the list grow. That moves the unique_ptrs
    // but not the entries, so this pointer stays good where a reference into the list would not.
    RoutineEntry* raw = entry.get();
    s.routines.push_back(std::move(entry));
    // Paired with the -1 in RunDue's sweep; StopAll relies on this book to skip owners that have
    // nothing listed.
    ScheduleBook::ListedRoutine(owner, 1);
    if (!Step(*raw, owner)) raw->stopped = true;
    return id;
}

// Only marks the entry. A routine may stop itself while it runs, so its frame must not be
// destroyed here; RunDue does that in its sweep.
void Stop(RoutineHandle id) {
    for (auto& e : State().routines)
        if (e->id == id) e->stopped = true;
}

void StopAll(const Component& owner) {
    if (!ScheduleBook::HasRoutines(owner)) return;
    for (auto& e : State().routines)
        if (e->owner.expired() || e->ownerPtr == &owner) e->stopped = true;
}

void RunDue() {
    auto& list = State().routines;
    // Fixed before the loop, so routines started during this pass are left for a later one; they
    // have already taken their first step in Start. Indexing is needed because such a start can
    // reallocate the list.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry* e = list[i].get();
        if (e->stopped) continue;
        // The expired test must come first: ownerPtr is a raw pointer and may be read only while
        // the owner's memory still exists.
        if (e->owner.expired() || !e->ownerPtr->IsAlive()) {
            e->stopped = true;
            continue;
        }
        if (!Due(e->routine.promise().wait)) continue;
        // Held while the routine runs: it may destroy its own object.
        const std::shared_ptr<Component> owner = e->owner.lock();
        if (!Step(*e, *owner)) e->stopped = true;
    }
    // Finished entries drop their routine and wait for reuse.
    auto& spare = State().spareRoutines;
    // Closes the gaps in place and keeps the starting order. With entries 0 to 4 and 1 and 3
    // stopped, 2 moves to slot 1, 4 moves to slot 2, and the list shrinks to 3.
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]->stopped) {
            if (kept != i) list[kept] = std::move(list[i]);
            ++kept;
            continue;
        }
        // Destroys the coroutine frame and the locals in it. The count is then lowered before
        // ownerPtr is cleared, since the book needs the owner.
        list[i]->routine = Routine{};
        if (!list[i]->owner.expired()) ScheduleBook::ListedRoutine(*list[i]->ownerPtr, -1);
        list[i]->owner.reset();
        list[i]->ownerPtr = nullptr;
        spare.push_back(std::move(list[i]));
    }
    list.resize(kept);
}

void Clear() {
    auto& s = State();
    // Entries are kept as spares, and a stock of them is made here, between scenes, so that the
    // routines and invocations a level starts during play allocate nothing.
    for (auto& e : s.routines) {
        e->routine = Routine{};
        e->owner.reset();
        e->ownerPtr = nullptr;
        s.spareRoutines.push_back(std::move(e));
    }
    s.routines.clear();
    for (auto& e : s.invokes) {
        e->owner.reset();
        e->ownerPtr = nullptr;
        s.spareInvokes.push_back(std::move(e));
    }
    s.invokes.clear();
    constexpr size_t kStock = 64;
    while (s.spareRoutines.size() < kStock) s.spareRoutines.push_back(std::make_unique<RoutineEntry>());
    while (s.spareInvokes.size() < kStock) s.spareInvokes.push_back(std::make_unique<InvokeEntry>());
    // Room for as many entries as there are spares, so putting every spare to use does not make
    // either list grow.
    s.routines.reserve(s.spareRoutines.size());
    s.invokes.reserve(s.spareInvokes.size());
    ReserveRoutineFrames();
}

void AddInvoke(Component& owner, std::string_view method, int64_t delayUs) {
    auto& s = State();
    std::unique_ptr<InvokeEntry> e;
    if (s.spareInvokes.empty()) {
        e = std::make_unique<InvokeEntry>();
    } else {
        e = std::move(s.spareInvokes.back());
        s.spareInvokes.pop_back();
        e->cancelled = false;
    }
    e->owner = owner.weak_from_this();
    e->ownerPtr = &owner;
    e->method.assign(method);
    // A negative delay counts as zero, and even then the call waits for a later frame because of
    // scheduledFrame.
    e->dueUs = Time::timeUs() + std::max<int64_t>(0, delayUs);
    e->scheduledFrame = Time::frameCount();
    s.invokes.push_back(std::move(e));
    ScheduleBook::ListedInvoke(owner, 1);
}

// With `all` set the method name is ignored. Entries are only marked, so this may be called from
// inside an invoked method while RunDueInvokes walks the list.
void CancelInvokes(const Component& owner, std::string_view method, bool all) {
    if (!ScheduleBook::HasInvokes(owner)) return;
    for (auto& e : State().invokes)
        if (e->owner.expired() || (e->ownerPtr == &owner && (all || e->method == method)))
            e->cancelled = true;
}

// Cancelled entries stay listed until the sweep, so the flag has to be tested. A method asking
// about its own running invocation gets false unless another one is pending.
bool IsInvoking(const Component& owner, std::string_view method) {
    if (!ScheduleBook::HasInvokes(owner)) return false;
    for (auto& e : State().invokes)
        if (!e->cancelled && !e->owner.expired() && e->ownerPtr == &owner && e->method == method) return true;
    return false;
}

void RunDueInvokes() {
    auto& s = State();
    auto& list = s.invokes;
    // As in RunDue, invocations added by the calls below lie past this count and wait for a later
    // pass.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        InvokeEntry* e = list[i].get();
        if (e->cancelled) continue;
        if (e->owner.expired() || !e->ownerPtr->IsAlive()) {
            e->cancelled = true;
            continue;
        }
        if (s.time.frame <= e->scheduledFrame || s.time.timeUs < e->dueUs) continue;
        // Keeps the component's memory valid through the call, even if the method destroys its own
        // object.
        const std::shared_ptr<Component> owner = e->owner.lock();
        // Marked before the call, so each entry fires once, and a method that schedules itself
        // again gets a new entry that this mark does not touch.
        e->cancelled = true;
        // The entry stays where it is until the sweep below, even if the call cancels it or adds more.
        const std::string& method = e->method;
        Guarded(*owner, method.c_str(), [&] { owner->CallExposed(method); });
    }
    // Spent entries are kept for the next invocations, with their method names' storage.
    size_t kept = 0;
    // Compacts the list as RunDue does; the owner's count is lowered while ownerPtr is still set.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->cancelled) {
            if (!list[i]->owner.expired()) ScheduleBook::ListedInvoke(*list[i]->ownerPtr, -1);
            list[i]->owner.reset();
            list[i]->ownerPtr = nullptr;
            s.spareInvokes.push_back(std::move(list[i]));
        } else {
            if (kept != i) list[kept] = std::move(list[i]);
            ++kept;
        }
    }
    list.resize(kept);
}

}  // namespace Scheduler
}  // namespace engine
