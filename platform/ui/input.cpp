/*
 * Collects key changes in a queue and turns them once per frame into held, pressed and released
 * bits plus two eased axis values. Injection only appends to the queue, after showing the change
 * to the listener, so what the game reads stays constant between two BeginFrame calls. The first
 * accepted change also registers BeginFrame as the engine's key input hook. All of it lives in one
 * function-local state object, with no locking.
 */
#include "platform/ui/input.h"

#include <bitset>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/ui/input_listener.h"

namespace engine {

namespace {

constexpr size_t kKeys = static_cast<size_t>(Key::Count);
constexpr float kSensitivity = 3.0f;  // axis units per second towards a held direction
constexpr float kGravity = 3.0f;      // axis units per second back to rest

struct KeyChange {
    Key key;
    bool down;
};

struct KeyboardState {
    std::bitset<kKeys> held, downThisFrame, upThisFrame;
    std::vector<KeyChange> queue;
    float horizontal = 0.0f;
    float vertical = 0.0f;
    bool hooked = false;
};

KeyboardState& K() {
    static KeyboardState state;
    return state;
}

size_t Index(Key key) {
    return static_cast<size_t>(key);
}
bool Held(Key key) {
    return K().held.test(Index(key));
}

// Held, or pressed in this frame: a key tapped between two frames (down and up before the frame
// saw it, as a quick tap or a key sent by a tool gives) still pushes the axis for that frame.
bool Pushing(Key key) {
    return Held(key) || K().downThisFrame.test(Index(key));
}

// Opposite directions cancel to 0, and two keys for the same direction still count once, so the
// result is -1, 0 or 1.
float Raw(Key negativeA, Key negativeB, Key positiveA, Key positiveB) {
    float v = 0.0f;
    if (Pushing(positiveA) || Pushing(positiveB)) v += 1.0f;
    if (Pushing(negativeA) || Pushing(negativeB)) v -= 1.0f;
    return v;
}
float RawHorizontal() {
    return Raw(Key::LeftArrow, Key::A, Key::RightArrow, Key::D);
}
float RawVertical() {
    return Raw(Key::DownArrow, Key::S, Key::UpArrow, Key::W);
}

// With dt 0.1 a step is 0.3: from -0.5 towards 1 the value first becomes 0, then 0.3. A remaining
// distance within one step returns the target itself, so the axis never overshoots or jitters
// around it.
float Ease(float value, float target, float dt) {
    if (target != 0.0f && value * target < 0.0f) value = 0.0f;  // reversal snaps through rest
    const float rate = (target != 0.0f ? kSensitivity : kGravity) * dt;
    if (std::fabs(target - value) <= rate) return target;
    return value + (target > value ? rate : -rate);
}

void Hook() {
    if (K().hooked) return;
    K().hooked = true;
    K().queue.reserve(64);
    Engine::SetHook(EngineHook::KeyInput, [] { Input::BeginFrame(); });
}

// None and Count are dropped before the listener sees them; Count would also index one past the
// end of the bitsets.
void Queue(Key key, bool down) {
    if (key == Key::None || key == Key::Count) return;
    if (InputListener* listener = InputListener::Current()) listener->OnKey(key, down);
    Hook();
    K().queue.push_back({key, down});
}

[[noreturn]] void UnknownAxis(std::string_view name) {
    throw std::invalid_argument("Input axis \"" + std::string(name) +
                                "\" is not set up (known: Horizontal, Vertical)");
}

}  // namespace

namespace Input {

bool GetKey(Key key) {
    // Count is tested first because bitset::test throws for an index outside the set.
    return key != Key::Count && Held(key);
}
bool GetKeyDown(Key key) {
    return key != Key::Count && K().downThisFrame.test(Index(key));
}
bool GetKeyUp(Key key) {
    return key != Key::Count && K().upThisFrame.test(Index(key));
}

float GetAxis(std::string_view axisName) {
    if (axisName == "Horizontal") return K().horizontal;
    if (axisName == "Vertical") return K().vertical;
    UnknownAxis(axisName);
}

float GetAxisRaw(std::string_view axisName) {
    if (axisName == "Horizontal") return RawHorizontal();
    if (axisName == "Vertical") return RawVertical();
    UnknownAxis(axisName);
}

void InjectKeyDown(Key key) {
    Queue(key, true);
}
void InjectKeyUp(Key key) {
    Queue(key, false);
}

// The hook flag stays set, so later changes do not register the hook again.
void Reset() {
    auto& k = K();
    k.held.reset();
    k.downThisFrame.reset();
    k.upThisFrame.reset();
    k.queue.clear();
    k.horizontal = k.vertical = 0.0f;
}

void BeginFrame() {
    auto& k = K();
    k.downThisFrame.reset();
    k.upThisFrame.reset();
    // Changes apply in arrival order: a down and up queued together leave the key not held but set
    // both frame bits.
    for (const KeyChange& c : k.queue) {
        const size_t i = Index(c.key);
        if (c.down && !k.held.test(i)) {
            k.held.set(i);
            k.downThisFrame.set(i);
        } else if (!c.down && k.held.test(i)) {
            k.held.reset(i);
            k.upThisFrame.set(i);
        }
    }
    k.queue.clear();
    const float dt = Time::unscaledDeltaTime();
    // Must follow the queue loop, since the raw direction reads the bits just set.
    k.horizontal = Ease(k.horizontal, RawHorizontal(), dt);
    k.vertical = Ease(k.vertical, RawVertical(), dt);
}

}  // namespace Input

}  // namespace engine
