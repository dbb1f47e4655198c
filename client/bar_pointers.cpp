/*
 * Moves presses from outside the game's area to its nearest edge and keeps each gesture's shift in
 * a slot from press to release.
 */
#include "client/bar_pointers.h"

#include <algorithm>

namespace engine {

Vec2 BarPointers::Down(int pointerId, Vec2 p, int width, int height) {
    // Just inside the far edges: the area's last pixel is width - 1.
    const Vec2 inside{std::clamp(p.x, 0.0f, static_cast<float>(std::max(0, width - 1))),
                      std::clamp(p.y, 0.0f, static_cast<float>(std::max(0, height - 1)))};
    // A press at x = -40 lands on 0 with a shift of 40, and a later move to -30 then becomes 10.
    const Vec2 shift{inside.x - p.x, inside.y - p.y};
    Slot* slot = nullptr;
    // A slot this pointer already holds wins over a free one, so an id never fills two.
    for (Slot& s : _slots)
        if (s.id == pointerId || (!slot && s.id < 0)) slot = &s;
    if (slot) *slot = Slot{shift.x == 0.0f && shift.y == 0.0f ? -1 : pointerId, shift};
    return inside;
}

Vec2 BarPointers::Move(int pointerId, Vec2 p) const {
    for (const Slot& s : _slots)
        if (s.id == pointerId) return {p.x + s.shift.x, p.y + s.shift.y};
    return p;
}

Vec2 BarPointers::Up(int pointerId, Vec2 p) {
    const Vec2 moved = Move(pointerId, p);
    for (Slot& s : _slots)
        if (s.id == pointerId) s = Slot{};
    return moved;
}

}  // namespace engine
