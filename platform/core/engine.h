// The engine loop and the process-wide engine state (active scene, scene registry, time).
//
// One frame, in this order (the engine's subsystems by their EngineHook names):
//   1. input: SettingsRetry (writes the store refused are tried again), PointerEvents (queued
//      pointer events reach the UI event system), KeyInput (this frame's key states)
//   2. Start for components created since the last frame
//   3. as many fixed steps as the accumulated scaled time allows, each: Start for new components,
//      every FixedUpdate, then PhysicsStep (Bullet steps once, poses are written back, trigger and
//      collision callbacks run), then CameraInterpolation (the camera rig's pose after the step)
//   4. Start for components created during the fixed steps
//   5. every Update
//   6. delayed invocations, then timed routines, that are due
//   7. Animators (states, transitions and their behaviours), then Tweens
//   8. every LateUpdate
//   9. end-of-frame destruction (including delayed destroys that are due)
//  10. a requested scene load: ClearPhysics, ClearTweens, SceneTidyUp and SceneReplaced, the old
//      scene destroyed, the new one built (its Start comes next frame)
//  11. render: Canvases (layouts brought up to date)
// A subsystem installs its function when it is first used; where it runs is fixed by the list above,
// not by which was used first.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/scene.h"

namespace engine {

enum class EnginePhase { Input, PhysicsStep, Tweens, Render, SceneUnloading };

// The engine's subsystems that run inside the frame, phase by phase, each phase's in the order they
// run (see the frame order above).
enum class EngineHook {
    SettingsRetry,  // Input
    PointerEvents,
    KeyInput,
    PhysicsStep,  // PhysicsStep, after each fixed step's FixedUpdate
    CameraInterpolation,
    Animators,  // Tweens
    Tweens,
    Canvases,      // Render
    ClearPhysics,  // SceneUnloading
    ClearTweens,
    SceneTidyUp,    // the application's own tidy-up of a scene, before its objects are destroyed
    SceneReplaced,  // a note for whoever shows the scene that it is about to be replaced
    Count
};

namespace Engine {
// Runs one frame of `realDeltaUs` microseconds of real time (clamped, then scaled).
void Frame(int64_t realDeltaUs);
void FrameSeconds(float realDeltaSeconds);
Scene& ActiveScene();
// Destroys every object, drops routines and tweens, resets time and time scale (tests, shutdown).
void Reset();
// Installs a subsystem's function (an empty one removes it). Replacing or removing the function
// while it runs takes effect when it returns, so the running function is never destroyed.
void SetHook(EngineHook hook, std::function<void()> function);
void RemoveHook(EngineHook hook);
bool HasHook(EngineHook hook);
EnginePhase PhaseOf(EngineHook hook);
// The subsystem's name in logs.
const char* HookName(EngineHook hook);
}  // namespace Engine

namespace SceneManager {
using SceneBuilder = std::function<void()>;
// The build: a builder per build index; the builder creates the scene's objects in the active scene.
void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
void ClearBuild();
int sceneCountInBuildSettings();
// Loads at the end of the current frame; the old scene is destroyed first.
void LoadScene(int buildIndex);
// Loads right away (start-up and tests, outside a frame).
void LoadSceneNow(int buildIndex);
Scene& GetActiveScene();
}  // namespace SceneManager

namespace Application {
void Quit();
bool quitRequested();
// The application's name, given by its main(): the folder its settings are kept in. Empty until set;
// a process that names none keeps its settings in memory.
void SetName(std::string name);
const std::string& name();
}  // namespace Application

}  // namespace engine
