/*
 * Classifies a stroke from its two stored end points and fires one swipe message per SwipeEnd.
 * SwipeBegin must come first, or the travel is measured from the previous start point, or from the
 * origin after Reset.
 */
#include "input/input_swipe_controller.h"

#include <cmath>

#include "kit/events/event_manager.h"

void InputSwipeController::SwipeBegin(engine::Vec2 position) {
    _dragStartPosition = position;
}

void InputSwipeController::SwipeEnd(engine::Vec2 position) {
    _dragEndPosition = position;
    CheckForSwipe();
}

void InputSwipeController::Reset() {
    _dragStartPosition = {};
    _dragEndPosition = {};
}

// With a threshold of 50, a stroke from (100, 100) to (130, 180) has dx 30 and dy 80, which gives
// Up. Equal travel of 80 on both axes fails both strict comparisons and gives None, as does a
// travel of exactly 50.
void InputSwipeController::CheckForSwipe() {
    const float dx = _dragEndPosition.x - _dragStartPosition.x;
    const float dy = _dragEndPosition.y - _dragStartPosition.y;
    const float ax = std::fabs(dx);
    const float ay = std::fabs(dy);
    // Vertical is tested first but wins only when it is strictly the longer travel.
    InputSwipeDirection direction = InputSwipeDirection::None;
    if (ay > _swipeThreshold && ay > ax) {
        direction = dy > 0.0f ? InputSwipeDirection::Up : InputSwipeDirection::Down;
    } else if (ax > _swipeThreshold && ax > ay) {
        direction = dx > 0.0f ? InputSwipeDirection::Right : InputSwipeDirection::Left;
    }
    Kelvo::Events::EventManager::DoFireInputSwipeEvent(direction);
}
