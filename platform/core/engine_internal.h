// Engine-private state shared by the core's source files. Not for game code.
#pragma once

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace engine {

struct TimeState {
    int64_t frameUs = 0;  // scaled delta of this frame
    int64_t unscaledFrameUs = 0;
    int64_t timeUs = 0;       // scaled game clock
    int64_t fixedTimeUs = 0;  // fixed-step clock, never ahead of timeUs
    int64_t unscaledTimeUs = 0;
    float scale = 1.0f;
    int frame = 0;
    bool inFixed = false;
};

// Entries keep their owner weakly, and also as a plain pointer that is read only while the weak one
// has not expired: testing every waiting entry each frame then takes no reference count.
struct RoutineEntry {
    RoutineHandle id = 0;
    std::weak_ptr<Component> owner;
    Component* ownerPtr = nullptr;
    Routine routine;
    bool stopped = false;
};

struct InvokeEntry {
    std::weak_ptr<Component> owner;
    Component* ownerPtr = nullptr;
    std::string method;
    int64_t dueUs = 0;
    int scheduledFrame = 0;
    bool cancelled = false;
};

struct DelayedDestroy {
    std::shared_ptr<GameObject> object;
    std::shared_ptr<Component> component;
    int64_t dueUs = 0;
};

struct SceneEntry {
    std::string name;
    SceneManager::SceneBuilder builder;
};

struct EngineState {
    TimeState time;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>(-1, "Empty");
    std::map<int, SceneEntry> build;
    int pendingLoad = -1;
    bool quit = false;

    int constructionDepth = 0;
    std::vector<std::shared_ptr<Component>> pendingAwake;

    std::vector<std::unique_ptr<RoutineEntry>> routines;
    std::vector<std::unique_ptr<RoutineEntry>> spareRoutines;  // finished entries, kept for reuse
    RoutineHandle nextRoutineId = 0;
    std::vector<std::unique_ptr<InvokeEntry>> invokes;
    std::vector<std::unique_ptr<InvokeEntry>> spareInvokes;  // spent entries, kept for reuse

    std::vector<std::shared_ptr<GameObject>> destroyObjects;
    std::vector<std::shared_ptr<Component>> destroyComponents;
    std::vector<DelayedDestroy> delayedDestroys;

    // One slot per subsystem; `pending` holds a replacement made while `function` runs.
    struct HookSlot {
        std::function<void()> function;
        std::function<void()> pending;
        bool replaced = false;
        bool running = false;
    };
    std::array<HookSlot, static_cast<size_t>(EngineHook::Count)> hooks;
};

EngineState& State();

// Runs a callback of a component; an error escaping it is logged with the component and callback.
template <class F>
bool Guarded(Component& c, const char* callback, F&& f);
void LogCallbackError(const Component& c, const char* callback, const char* what);

template <class F>
bool Guarded(Component& c, const char* callback, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        LogCallbackError(c, callback, e.what());
    } catch (...) {
        LogCallbackError(c, callback, "unknown error");
    }
    return false;
}

// Lifecycle transitions, with access to the components' private flags.
struct Lifecycle {
    static void Attached(Component& c);
    static void Wake(Component& c);
    static void Enable(Component& c);
    static void Disable(Component& c);
    static void ActivationChanged(GameObject& obj, bool nowActive);
    static void RunPendingStarts(Scene& scene);
    static void RunPhase(std::vector<std::shared_ptr<Component>>& list, unsigned bit, const char* name,
                         void (Component::*callback)());
    static void DestroyHierarchy(GameObject& root);
    static void DestroyComponent(Component& c);
    static void ProcessDestroyQueues();
    static void DestroyWholeScene(Scene& scene);
    static void FinishConstruction();
    static unsigned UpdateBit() { return Component::kUpdatePhase; }
    static unsigned FixedBit() { return Component::kFixedPhase; }
    static unsigned LateBit() { return Component::kLatePhase; }
};

// The scheduler's count of the entries it lists for each component. A count may stay above the
// real number (lists cleared with a scene), never below it: zero means there is nothing to scan for.
struct ScheduleBook {
    static void ListedRoutine(Component& c, int delta) { c._listedRoutines += delta; }
    static void ListedInvoke(Component& c, int delta) { c._listedInvokes += delta; }
    static bool HasRoutines(const Component& c) { return c._listedRoutines > 0; }
    static bool HasInvokes(const Component& c) { return c._listedInvokes > 0; }
};

namespace Scheduler {
RoutineHandle Start(Component& owner, Routine routine);
void Stop(RoutineHandle id);
void StopAll(const Component& owner);
void RunDue();
void Clear();
void AddInvoke(Component& owner, std::string_view method, int64_t delayUs);
void CancelInvokes(const Component& owner, std::string_view method, bool all);
bool IsInvoking(const Component& owner, std::string_view method);
void RunDueInvokes();
}  // namespace Scheduler

int64_t SecondsToUs(float seconds);

}  // namespace engine
