// Turns pointer input into notifications for the user interface, once per frame at the start of the
// frame (before the fixed steps). For each pointer:
//   down  -> press to the topmost raycast target under it (bubbling up to the nearest handler);
//   moves -> once the pointer is more than the drag threshold away from where it went down,
//            begin-drag, then a drag per movement (delta: movement since the previous one);
//   up    -> release to the pressed element, a click when released over that same element (unless a
//            different element took the drag), end-drag when dragging.
// Topmost: the canvas with the highest sorting order (ties: enabled last), then the element drawn
// last, that is later in hierarchy order. Only active, enabled graphics with raycastTarget are hit;
// inactive panels hide and block nothing; a RectMask2D hides its children outside its rectangle. A
// notification goes to every active, enabled handler on the receiving object; an error escaping one
// is logged with the component and callback named.
#pragma once

#include "platform/core/game_object.h"
#include "platform/math/vec.h"

namespace engine {

namespace EventSystem {
inline constexpr float kDefaultDragThreshold = 10.0f;

// Screen pixels a pointer must travel past (strictly) before a drag begins.
float pixelDragThreshold();
void SetPixelDragThreshold(float pixels);
// The object of the topmost raycast target under a screen point, or nullptr.
GameObject* RaycastTopmost(Vec2 screenPosition);
bool IsPointerDown(int pointerId);
// Forgets every pointer's press and drag without notifying anyone, drops queued input and restores
// the default drag threshold (tests, harness reset).
void Reset();

// Engine use: registers the per-frame delivery (idempotent).
void Install();
// Engine use: delivers the queued pointer events now.
void ProcessQueuedEvents();
}  // namespace EventSystem

}  // namespace engine
