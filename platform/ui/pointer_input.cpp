/*
 * Buffers pointer samples in one shared queue until TakeQueued swaps it into the caller's vector.
 * The current InputListener, if there is one, is told of a sample before it is queued, so it hears
 * even the moves that are then merged.
 */
#include "platform/ui/pointer_input.h"

#include "platform/ui/event_system.h"
#include "platform/ui/input_listener.h"

namespace engine {

namespace {
std::vector<PointerInputEvent>& Queue() {
    static std::vector<PointerInputEvent> queue = [] {
        std::vector<PointerInputEvent> q;
        q.reserve(64);
        return q;
    }();
    return queue;
}

void Push(PointerEventKind kind, int pointerId, Vec2 position) {
    if (InputListener* listener = InputListener::Current()) listener->OnPointer(kind, pointerId, position);
    EventSystem::Install();
    auto& q = Queue();
    // Only the newest entry is compared, so a Move is never carried past a Down or Up, and moves
    // of pointers 1, 2, 1 stay three entries.
    if (kind == PointerEventKind::Move && !q.empty() && q.back().kind == PointerEventKind::Move &&
        q.back().pointerId == pointerId) {
        q.back().position = position;
        return;
    }
    q.push_back({kind, pointerId, position});
}
}  // namespace

namespace PointerInput {
void Down(int pointerId, Vec2 screenPosition) {
    Push(PointerEventKind::Down, pointerId, screenPosition);
}
void Move(int pointerId, Vec2 screenPosition) {
    Push(PointerEventKind::Move, pointerId, screenPosition);
}
void Up(int pointerId, Vec2 screenPosition) {
    Push(PointerEventKind::Up, pointerId, screenPosition);
}
void Clear() {
    Queue().clear();
}
void TakeQueued(std::vector<PointerInputEvent>& out) {
    out.clear();
    out.swap(Queue());
}
}  // namespace PointerInput

}  // namespace engine
