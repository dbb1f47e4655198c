// The engine loop and the process-wide engine state (active scene, scene registry, time).
//
// One frame, in this order:
//   1. input hooks (pointer and key events reach the UI event system)
//   2. Start for components created since the last frame
//   3. as many fixed steps as the accumulated scaled time allows, each: Start for new components,
//      every FixedUpdate, then the physics hooks (the physics step and its contact callbacks)
//   4. Start for components created during the fixed steps
//   5. every Update
//   6. delayed invocations, then timed routines, that are due
//   7. tween hooks
//   8. every LateUpdate
//   9. end-of-frame destruction (including delayed destroys that are due)
//  10. a requested scene load (old scene destroyed, new one built; its Start comes next frame)
//  11. render hooks
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/scene.h"

namespace engine {

enum class EnginePhase { Input, PhysicsStep, Tweens, Render, SceneUnloading };

namespace Engine {
// Runs one frame of `realDeltaUs` microseconds of real time (clamped, then scaled).
void Frame(int64_t realDeltaUs);
void FrameSeconds(float realDeltaSeconds);
Scene& ActiveScene();
// Destroys every object, drops routines and tweens, resets time and time scale (tests, shutdown).
void Reset();
// Registers a hook run in a phase of every frame; a second registration under the same key replaces it.
void SetHook(EnginePhase phase, const std::string& key, std::function<void()> hook);
void RemoveHook(EnginePhase phase, const std::string& key);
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
}  // namespace Application

}  // namespace engine
