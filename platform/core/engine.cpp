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
    return static_cast<float>(static_cast<double>(State().time.unscaledTimeUs) / 1e6);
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

void RunHooks(EnginePhase phase) {
    auto it = State().hooks.find(phase);
    if (it == State().hooks.end()) return;
    // Index loop: a hook may register another. An error escaping a hook is logged with the hook's
    // key and the frame goes on, as for component callbacks.
    for (size_t i = 0; i < it->second.size(); ++i) {
        auto& [key, hook] = it->second[i];
        try {
            hook();
        } catch (const std::exception& e) {
            Log::Error("Engine hook " + key + ": " + e.what());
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
    RunHooks(EnginePhase::SceneUnloading);
    Lifecycle::DestroyWholeScene(*s.scene);
    Scheduler::Clear();
    s.scene = std::make_unique<Scene>(buildIndex, entry->second.name);
    ConstructionScope scope;
    entry->second.builder();
}

}  // namespace

namespace Engine {

void Frame(int64_t realDeltaUs) {
    auto& s = State();
    auto& t = s.time;
    realDeltaUs = std::clamp<int64_t>(realDeltaUs, 0, kMaxFrameDeltaUs);
    const int64_t scaled = std::llround(static_cast<double>(realDeltaUs) * t.scale);
    t.unscaledFrameUs = realDeltaUs;
    t.frameUs = scaled;
    t.timeUs += scaled;
    t.unscaledTimeUs += realDeltaUs;
    ++t.frame;

    RunHooks(EnginePhase::Input);
    Lifecycle::RunPendingStarts(*s.scene);
    while (t.timeUs - t.fixedTimeUs >= kFixedStepUs) {
        t.fixedTimeUs += kFixedStepUs;
        t.inFixed = true;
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

void SetHook(EnginePhase phase, const std::string& key, std::function<void()> hook) {
    auto& list = State().hooks[phase];
    for (auto& [k, h] : list)
        if (k == key) {
            h = std::move(hook);
            return;
        }
    list.emplace_back(key, std::move(hook));
}

void RemoveHook(EnginePhase phase, const std::string& key) {
    auto& list = State().hooks[phase];
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.first == key; }),
               list.end());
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
void LoadScene(int buildIndex) {
    State().pendingLoad = buildIndex;
}
void LoadSceneNow(int buildIndex) {
    DoLoad(buildIndex);
}
Scene& GetActiveScene() {
    return *State().scene;
}
}  // namespace SceneManager

namespace Application {
void Quit() {
    State().quit = true;
}
bool quitRequested() {
    return State().quit;
}
}  // namespace Application

}  // namespace engine
