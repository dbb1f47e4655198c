// The headless harness that tests and benchmarks share: a clean engine, a scene built from a lambda
// or loaded by build index, whole frames at a fixed frame time, pointer and key input as a finger
// and a keyboard would give it, and the log lines captured in order.
//
// Each pointer and key helper injects its event and then runs one frame, so that the event has been
// delivered when the helper returns (input reaches the game at the start of a frame).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/log/log.h"
#include "platform/math/vec.h"
#include "platform/ui/key.h"

namespace engine {

class Component;
class RectTransform;

class Harness {
  public:
    // Resets the engine: no scene, no build, time at zero, screen 1080 x 1920, random seed 1, input idle.
    explicit Harness(float frameSeconds = 0.02f);
    // Resets the engine again, so one test leaves nothing behind for the next.
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    void Reset();
    void SetSeed(uint64_t seed);
    void SetScreenSize(int width, int height);
    void SetFrameTime(float seconds);
    float frameTime() const;

    // Registers a scene in the build.
    void RegisterScene(int buildIndex, std::string name, std::function<void()> builder);
    // Loads a registered scene now (outside a frame).
    void LoadScene(int buildIndex);
    // Registers the builder under `buildIndex` and loads it now.
    void BuildScene(std::function<void()> builder, int buildIndex = 0, std::string name = "Test");

    // Runs `frames` frames at the frame time.
    void Step(int frames = 1);
    // Runs as many whole frames as it takes for at least `seconds` of real time to pass.
    void RunSeconds(float seconds);
    int frameCount() const;

    // Pointer, as one finger (pointer id 0 unless given). Each runs one frame.
    void Press(Vec2 screenPosition, int pointerId = 0);
    void MoveTo(Vec2 screenPosition, int pointerId = 0);
    // Moves in `steps` equal moves (a frame each) from the current position to `screenPosition`.
    void DragTo(Vec2 screenPosition, int steps = 5, int pointerId = 0);
    // Releases where the pointer is.
    void Release(int pointerId = 0);
    void Tap(Vec2 screenPosition, int pointerId = 0);
    // Taps at the screen centre of the element (after bringing layouts up to date).
    void TapOn(RectTransform& element, int pointerId = 0);
    // Taps at the centre of the rectangle on the component's object; throws std::invalid_argument
    // when the object has no rectangle transform.
    void TapOn(const Component& element, int pointerId = 0);
    Vec2 pointerPosition(int pointerId = 0) const;

    // Keys. Each runs one frame.
    void KeyDown(Key key);
    void KeyUp(Key key);
    // Down for one frame, then up for one frame.
    void PressKey(Key key);

    LogCapture& log() { return _log; }

  private:
    Vec2& Pointer(int pointerId);

    int64_t _frameUs;
    LogCapture _log;
    Vec2 _pointers[16]{};
};

}  // namespace engine
