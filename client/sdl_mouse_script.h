// Scripted mouse input for the window client (tests, benchmarks, replays): queues the SDL event a
// left mouse button would give, at window pixels (origin top-left), so it travels the client's own
// input path.
#pragma once

#include "platform/ui/pointer_input.h"

namespace engine {

void PushMouseEvent(PointerEventKind kind, int windowX, int windowY);

}  // namespace engine
