/*
 * Drives the process-wide engine state from one object: construction clears it, a scene is then
 * registered and loaded, and frames advance by a fixed number of microseconds. Step is the one
 * place that runs frames, and the pointer and key helpers go through it after injecting their
 * event. A small table keeps the last position of each pointer slot, which lets a drag or a
 * release continue from where the previous helper left off. The engine is reached through static
 * calls, so two harnesses alive at once act on the same state.
 */
#include "platform/harness/harness.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/random/random.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

namespace engine {

namespace {
// Rounds to the nearest microsecond: 0.02f is slightly below 0.02, and truncation would give 19999
// where rounding gives 20000.
int64_t ToUs(float seconds) {
    return std::llround(static_cast<double>(seconds) * 1e6);
}
}  // namespace

Harness::Harness(float frameSeconds) : _frameUs(ToUs(frameSeconds)) {
    Reset();
}

Harness::~Harness() {
    Engine::Reset();
    SceneManager::ClearBuild();
    EventSystem::Reset();
    Input::Reset();
}

// The frame time is not touched, so a value set through SetFrameTime survives a reset.
void Harness::Reset() {
    Engine::Reset();
    SceneManager::ClearBuild();
    EventSystem::Reset();
    Input::Reset();
    Random::InitState(1);
    Screen::SetSize(1080, 1920);
    for (Vec2& p : _pointers) p = {};
    // Cleared last, so that lines logged by the resets above do not show up in the next test.
    _log.Clear();
}

void Harness::SetSeed(uint64_t seed) {
    Random::InitState(seed);
}
void Harness::SetScreenSize(int width, int height) {
    Screen::SetSize(width, height);
}
void Harness::SetFrameTime(float seconds) {
    _frameUs = ToUs(seconds);
}
// Gives the stored whole microseconds back, so 1/60 s reads as 0.016667.
float Harness::frameTime() const {
    return static_cast<float>(_frameUs) / 1e6f;
}

void Harness::RegisterScene(int buildIndex, std::string name, std::function<void()> builder) {
    SceneManager::RegisterScene(buildIndex, std::move(name), std::move(builder));
}

void Harness::LoadScene(int buildIndex) {
    SceneManager::LoadSceneNow(buildIndex);
}

void Harness::BuildScene(std::function<void()> builder, int buildIndex, std::string name) {
    RegisterScene(buildIndex, std::move(name), std::move(builder));
    LoadScene(buildIndex);
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) Engine::Frame(_frameUs);
}

void Harness::RunSeconds(float seconds) {
    const int64_t total = ToUs(seconds);
    // A zero frame time would divide by zero below; a zero or negative duration runs no frame.
    if (total <= 0 || _frameUs <= 0) return;
    // Rounds up: 0.05 s at 0.02 s a frame is (50000 + 19999) / 20000 = 3 frames.
    Step(static_cast<int>((total + _frameUs - 1) / _frameUs));
}

int Harness::frameCount() const {
    return Time::frameCount();
}

Vec2& Harness::Pointer(int pointerId) {
    // Ids outside 0..15 (the mouse's -1 among them) share the last slot.
    const int slot = pointerId >= 0 && pointerId < 16 ? pointerId : 15;
    return _pointers[slot];
}

Vec2 Harness::pointerPosition(int pointerId) const {
    // The cast only reuses the slot choice; the position is returned as a copy and nothing is
    // written.
    return const_cast<Harness*>(this)->Pointer(pointerId);
}

void Harness::Press(Vec2 screenPosition, int pointerId) {
    Pointer(pointerId) = screenPosition;
    PointerInput::Down(pointerId, screenPosition);
    Step();
}

void Harness::MoveTo(Vec2 screenPosition, int pointerId) {
    Pointer(pointerId) = screenPosition;
    PointerInput::Move(pointerId, screenPosition);
    Step();
}

void Harness::DragTo(Vec2 screenPosition, int steps, int pointerId) {
    // Must be a copy, because each MoveTo overwrites the slot that Pointer refers to.
    const Vec2 from = Pointer(pointerId);
    if (steps < 1) steps = 1;
    // Each point is measured from the start, so rounding does not add up, and the last one is the
    // exact target. From x = 0 to 100 in 5 steps: 20, 40, 60, 80, 100.
    for (int i = 1; i <= steps; ++i)
        MoveTo(i == steps ? screenPosition : from + (screenPosition - from) * (static_cast<float>(i) / steps),
               pointerId);
}

void Harness::Release(int pointerId) {
    PointerInput::Up(pointerId, Pointer(pointerId));
    Step();
}

void Harness::Tap(Vec2 screenPosition, int pointerId) {
    Press(screenPosition, pointerId);
    Release(pointerId);
}

void Harness::TapOn(RectTransform& element, int pointerId) {
    // The centre is read on the next line, so a layout still pending from a scene change has to be
    // applied first.
    Canvas::ForceUpdateCanvases();
    Tap(element.ScreenCenter(), pointerId);
}

void Harness::TapOn(const Component& element, int pointerId) {
    // Looked up before any input is injected, so a throw leaves the pointer and the frame count as
    // they were.
    auto rt = element.GetComponent<RectTransform>();
    if (!rt)
        throw std::invalid_argument("Harness::TapOn: object \"" + element.name() + "\" has no RectTransform");
    TapOn(*rt, pointerId);
}

void Harness::KeyDown(Key key) {
    Input::InjectKeyDown(key);
    Step();
}

void Harness::KeyUp(Key key) {
    Input::InjectKeyUp(key);
    Step();
}

void Harness::PressKey(Key key) {
    KeyDown(key);
    KeyUp(key);
}

}  // namespace engine
