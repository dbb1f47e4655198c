// Forwards drag positions and movements to the racing hub, unscaled.
#pragma once

#include "platform/math/vec.h"

class InputDragController {
  public:
    // Publishes the movement since the previous drag as (x, y, 0).
    void Drag(engine::Vec2 movement);
    void DragStart(engine::Vec2 position);
    void DragEnd(engine::Vec2 position);
};
