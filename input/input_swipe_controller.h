// Remembers where a stroke began and ended and classifies it as a swipe along its dominant axis.
// Travel must exceed the threshold, and the dominant axis must be strictly the longer one;
// otherwise the stroke is None. The result, None included, is published on the racing hub.
#pragma once

#include "platform/math/vec.h"

class InputSwipeController {
  public:
    // Minimum travel in screen pixels along the dominant axis.
    explicit InputSwipeController(float swipeThreshold) : _swipeThreshold(swipeThreshold) {}

    void SwipeBegin(engine::Vec2 position);
    // Stores the end point, then classifies the stroke.
    void SwipeEnd(engine::Vec2 position);
    void Reset();

  private:
    void CheckForSwipe();

    engine::Vec2 _dragStartPosition{};
    engine::Vec2 _dragEndPosition{};
    float _swipeThreshold;
};
