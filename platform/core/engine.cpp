/*
 * Keeps the engine's clocks, hooks and active scene in the one EngineState that State() returns,
 * and drives them frame by frame. Frame advances the clocks, then runs input hooks, fixed steps,
 * Update, due invocations and routines, tween hooks, LateUpdate and queued destruction. A scene
 * asked for with LoadScene is built after these, just before the render hooks. During a fixed
 * step, deltaTime, time and timeUs give the fixed clock's values.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/engine_internal.h"
#include "platform/core/objects.h"
#include "platform/log/log.h"

namespace engine {

EngineState& State() {
    static EngineState state;
    return state;
}

namespace Time {
float deltaTime() {
    const auto& t = State().time;
    return t.inFixed ? fixedDeltaTime() : static_cast<float>(t.frameUs) / 1e6f;
}
float fixedDeltaTime() {
    return static_cast<float>(kFixedStepUs) / 1e6f;
}
float unscaledDeltaTime() {
    return static_cast<float>(State().time.unscaledFrameUs) / 1e6f;
}
float time() {
    return static_cast<float>(static_cast<double>(timeUs()) / 1e6);
}
float fixedTime() {
    return static_cast<float>(static_cast<double>(State().time.fixedTimeUs) / 1e6);
}
float unscaledTime() {
    return static_cast<float>(static_cast<double>(unscaledTimeUs()) / 1e6);
}
int64_t unscaledTimeUs() {
    return State().time.unscaledTimeUs;
}
int64_t timeUs() {
    const auto& t = State().time;
    return t.inFixed ? t.fixedTimeUs : t.timeUs;
}
int64_t fixedTimeUs() {
    return State().time.fixedTimeUs;
}
float timeScale() {
    return State().time.scale;
}
void SetTimeScale(float scale) {
    // A negative scale becomes 0, which halts scaled time while unscaled time runs on.
    State().time.scale = std::max(0.0f, scale);
}
int frameCount() {
    return State().time.frame;
}
bool inFixedTimeStep() {
    return State().time.inFixed;
}
}  // namespace Time

namespace {

// The phase of each EngineHook and its name in logs, in the enum's order.
// clang-format off
constexpr EnginePhase kHookPhases[] = {
    EnginePhase::Input, EnginePhase::Input, EnginePhase::Input,
    EnginePhase::PhysicsStep, EnginePhase::PhysicsStep,
    EnginePhase::Tweens, EnginePhase::Tweens,
    EnginePhase::Render,
    EnginePhase::SceneUnloading, EnginePhase::SceneUnloading, EnginePhase::SceneUnloading,
    EnginePhase::SceneUnloading,
};
constexpr const char* kHookNames[] = {
    "settings-retry", "ui.events", "input.keys",
    "physics", "camera-interpolation",
    "animators", "tweens",
    "ui.canvases",
    "physics", "tweens", "scene-tidy-up",
    "scene-replaced",
};
// clang-format on
static_assert(std::size(kHookPhases) == static_cast<size_t>(EngineHook::Count));
// The tables take their size from their entries, so a hook added to the enum but not to both
// tables fails to compile. A wrong order is not caught.
static_assert(std::size(kHookNames) == static_cast<size_t>(EngineHook::Count));

EngineState::HookSlot& Slot(EngineHook hook) {
    return State().hooks[static_cast<size_t>(hook)];
}

void RunHooks(EnginePhase phase) {
    // An error escaping a hook is logged with the hook's name and the frame goes on, as for
    // component callbacks.
    auto& hooks = State().hooks;
    for (size_t i = 0; i < hooks.size(); ++i) {
        if (kHookPhases[i] != phase) continue;
        auto& slot = hooks[i];
        // A hook that sets off its own phase again is skipped instead of being entered a second
        // time.
        if (!slot.function || slot.running) continue;
        slot.running = true;
        try {
            slot.function();
        } catch (const std::exception& e) {
            Log::Error(std::string("Engine hook ") + kHookNames[i] + ": " + e.what());
        }
        slot.running = false;
        // A replacement made while the hook ran is installed only now, so the function was not
        // destroyed during its own call. The separate flag is needed because an empty pending
        // function is a valid request: it removes the hook.
        if (slot.replaced) {
            slot.function = std::move(slot.pending);
            slot.pending = nullptr;
            slot.replaced = false;
        }
    }
}

void DoLoad(int buildIndex) {
    auto& s = State();
    auto entry = s.build.find(buildIndex);
    if (entry == s.build.end()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it has not been added to the build");
        return;
    }
    // An unknown index has already returned, leaving the current scene untouched. The unloading
    // hooks run while the old objects still exist, and the scheduler is cleared after the
    // destruction so that nothing scheduled during it reaches the new scene.
    RunHooks(EnginePhase::SceneUnloading);
    Lifecycle::DestroyWholeScene(*s.scene);
    Scheduler::Clear();
    s.scene = std::make_unique<Scene>(buildIndex, entry->second.name);
    // Stays open until the builder has returned, so the whole scene is built within one scope.
    ConstructionScope scope;
    entry->second.builder();
}

}  // namespace

namespace Engine {

void Frame(int64_t realDeltaUs) {
    auto& s = State();
    auto& t = s.time;
    realDeltaUs = std::clamp<int64_t>(realDeltaUs, 0, kMaxFrameDeltaUs);
    // Rounded to whole microseconds: 16667 at scale 0.5 gives 8334. The limit above applies to
    // real time, before scaling.
    const int64_t scaled = std::llround(static_cast<double>(realDeltaUs) * t.scale);
    t.unscaledFrameUs = realDeltaUs;
    t.frameUs = scaled;
    t.timeUs += scaled;
    t.unscaledTimeUs += realDeltaUs;
    ++t.frame;

    RunHooks(EnginePhase::Input);
    Lifecycle::RunPendingStarts(*s.scene);
    // Runs as many whole steps as scaled time is ahead of the fixed clock. With two and a half
    // steps due, two run and the half carries over to later frames; a short frame may run none.
    while (t.timeUs - t.fixedTimeUs >= kFixedStepUs) {
        t.fixedTimeUs += kFixedStepUs;
        t.inFixed = true;
        // Repeated for each step, so that components added during the previous one can start
        // before this FixedUpdate.
        Lifecycle::RunPendingStarts(*s.scene);
        Lifecycle::RunPhase(s.scene->fixedList, Lifecycle::FixedBit(), "FixedUpdate",
                            &Component::FixedUpdate);
        RunHooks(EnginePhase::PhysicsStep);
        t.inFixed = false;
    }
    Lifecycle::RunPendingStarts(*s.scene);
    Lifecycle::RunPhase(s.scene->updateList, Lifecycle::UpdateBit(), "Update", &Component::Update);
    Scheduler::RunDueInvokes();
    Scheduler::RunDue();
    RunHooks(EnginePhase::Tweens);
    Lifecycle::RunPhase(s.scene->lateList, Lifecycle::LateBit(), "LateUpdate", &Component::LateUpdate);
    Lifecycle::ProcessDestroyQueues();
    if (s.pendingLoad >= 0) {
        int index = s.pendingLoad;
        // Cleared before loading, so a LoadScene call made by the new scene's builder is kept for
        // the next frame.
        s.pendingLoad = -1;
        DoLoad(index);
    }
    RunHooks(EnginePhase::Render);
}

void FrameSeconds(float realDeltaSeconds) {
    Frame(SecondsToUs(realDeltaSeconds));
}

Scene& ActiveScene() {
    return *State().scene;
}

// Returns to an empty scene with fresh clocks and a default time scale. Registered scenes and
// installed hooks stay.
void Reset() {
    auto& s = State();
    RunHooks(EnginePhase::SceneUnloading);
    Lifecycle::DestroyWholeScene(*s.scene);
    Scheduler::Clear();
    s.pendingAwake.clear();
    s.constructionDepth = 0;
    s.scene = std::make_unique<Scene>(-1, "Empty");
    s.time = TimeState{};
    s.pendingLoad = -1;
    s.quit = false;
}

void SetHook(EngineHook hook, std::function<void()> function) {
    auto& slot = Slot(hook);
    // Assigning to a function that is executing would destroy it, so the change waits for
    // RunHooks. If several are made meanwhile, the last one counts.
    if (slot.running) {
        slot.pending = std::move(function);
        slot.replaced = true;
        return;
    }
    slot.function = std::move(function);
}

void RemoveHook(EngineHook hook) {
    SetHook(hook, nullptr);
}

bool HasHook(EngineHook hook) {
    const auto& slot = Slot(hook);
    // A waiting change counts as already made, so the answer matches the last SetHook or
    // RemoveHook.
    return slot.replaced ? static_cast<bool>(slot.pending) : static_cast<bool>(slot.function);
}

EnginePhase PhaseOf(EngineHook hook) {
    return kHookPhases[static_cast<size_t>(hook)];
}

const char* HookName(EngineHook hook) {
    return kHookNames[static_cast<size_t>(hook)];
}

}  // namespace Engine

namespace SceneManager {
void RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    State().build[buildIndex] = SceneEntry{std::move(name), std::move(builder)};
}
void ClearBuild() {
    State().build.clear();
}
int sceneCountInBuildSettings() {
    return static_cast<int>(State().build.size());
}
// Only notes the request: a later call in the same frame overrides it, a negative index cancels
// it, and an unregistered one is logged when the load is tried.
void LoadScene(int buildIndex) {
    State().pendingLoad = buildIndex;
}
// Swaps the scene before returning. A request left by LoadScene stays pending and is still carried
// out.
void LoadSceneNow(int buildIndex) {
    DoLoad(buildIndex);
}
Scene& GetActiveScene() {
    return *State().scene;
}
}  // namespace SceneManager

namespace Application {
// Only sets a flag; Frame does not look at it, so whoever calls Frame has to check quitRequested.
void Quit() {
    State().quit = true;
}
bool quitRequested() {
    return State().quit;
}
namespace {
std::string& Name() {
    static std::string name;
    return name;
}
}  // namespace
void SetName(std::string name) {
    Name() = std::move(name);
}
const std::string& name() {
    return Name();
}
}  // namespace Application

}  // namespace engine
