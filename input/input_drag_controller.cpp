/*
 * Maps each stage of a drag to its own hub message and keeps no state, so the caller is
 * responsible for order and units.
 */
#include "input/input_drag_controller.h"

#include "kit/events/event_manager.h"

using Kelvo::Events::EventManager;

void InputDragController::Drag(engine::Vec2 movement) {
    EventManager::DoFireInputDragEvent(movement);
}

void InputDragController::DragStart(engine::Vec2 position) {
    EventManager::DoFireDragStartEvent(position);
}

void InputDragController::DragEnd(engine::Vec2 position) {
    EventManager::DoFireDragEndEvent(position);
}
