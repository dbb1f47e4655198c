// One listener may watch every pointer and key event as it enters the engine, in the order the
// events arrive (a replay recorder). With no listener set, the input path pays one pointer test.
#pragma once

#include "platform/math/vec.h"
#include "platform/ui/key.h"
#include "platform/ui/pointer_input.h"

namespace engine {

class InputListener {
  public:
    virtual ~InputListener() = default;
    // A pointer event as handed to PointerInput, before moves are merged.
    virtual void OnPointer(PointerEventKind kind, int pointerId, Vec2 screenPosition) = 0;
    // A key change as injected (repeats and ups of keys not held included; Input filters them).
    virtual void OnKey(Key key, bool down) = 0;

    // The listener in place, or nullptr. Setting one replaces the previous.
    static InputListener* Current() { return _current; }
    static void Set(InputListener* listener) { _current = listener; }

  private:
    static inline InputListener* _current = nullptr;
};

}  // namespace engine
