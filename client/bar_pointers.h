// Presses on the bars beside the game's area (a window wider than the portrait shape, a tablet)
// still steer: a pointer that goes down outside the area is moved inside it by the least shift that
// brings it there, and keeps that shift for the rest of its gesture, so its drag moves exactly as
// far as the finger does. Pointers that go down inside the area pass unchanged.
#pragma once

#include <array>

#include "platform/math/vec.h"

namespace engine {

class BarPointers {
  public:
    // `p` in the game's screen coordinates, (0, 0) to (width, height) inside the area.
    Vec2 Down(int pointerId, Vec2 p, int width, int height);
    Vec2 Move(int pointerId, Vec2 p) const;
    Vec2 Up(int pointerId, Vec2 p);
    void Clear() { _slots = {}; }

  private:
    struct Slot {
        int id = -1;
        Vec2 shift;
    };
    static constexpr int kSlots = 16;  // more fingers than a screen reports
    std::array<Slot, kSlots> _slots{};
};

}  // namespace engine
