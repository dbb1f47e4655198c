// Where pointer input enters the engine. The window client calls these for the mouse (pointer id
// kMousePointerId, left button) and for each touch finger (its own small id), with screen positions
// in pixels, origin bottom-left, y up; autoplay bots and tests call them the same way. Events are
// queued and delivered to the user interface at the start of the next frame, in order.
#pragma once

#include <vector>

#include "platform/math/vec.h"

namespace engine {

enum class PointerEventKind { Down, Move, Up };

struct PointerInputEvent {
    PointerEventKind kind;
    int pointerId;
    Vec2 position;
};

namespace PointerInput {
inline constexpr int kMousePointerId = -1;

void Down(int pointerId, Vec2 screenPosition);
// Moves of a pointer that is not down are ignored. Successive moves of one pointer between two
// frames are merged into one (the drag then carries the whole movement).
void Move(int pointerId, Vec2 screenPosition);
void Up(int pointerId, Vec2 screenPosition);
// Drops queued events.
void Clear();
// Engine use: hands the queued events over (swapping buffers, so nothing is allocated per frame).
void TakeQueued(std::vector<PointerInputEvent>& out);
}  // namespace PointerInput

}  // namespace engine
