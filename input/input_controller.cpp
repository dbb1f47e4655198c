/*
 * Passes pointer notifications on to the racing hub, directly for presses and through the drag and
 * swipe helpers for strokes. Every handler first checks that this component is the live instance,
 * so a duplicate publishes nothing. Awake has to run before any stroke, since it creates the swipe
 * helper.
 */
#include "input/input_controller.h"

#include <algorithm>

#include "kit/events/event_manager.h"
#include "platform/core/objects.h"
#include "platform/ui/screen.h"

using Kelvo::Events::EventManager;

engine::Ref<InputController> InputController::Instance;

void InputController::Awake() {
    // Needs _configs to be assigned already; the threshold is read once here, so a later change to
    // the asset has no effect on this component.
    _inputSwipeController.emplace(_configs->InputSwipeThreshold);
    engine::KeepFirstInstance(Instance, *this);
}

bool InputController::IsLiveInstance() {
    return Instance.Is(Self<InputController>());
}

void InputController::OnPointerDown(const engine::PointerEventData&) {
    if (IsLiveInstance()) EventManager::DoFireFingerDownEvent();
}

void InputController::OnPointerUp(const engine::PointerEventData&) {
    if (IsLiveInstance()) EventManager::DoFireFingerUpEvent();
}

void InputController::OnDrag(const engine::PointerEventData& eventData) {
    if (IsLiveInstance()) _inputDragController.Drag(ToReferenceUnits(eventData.delta));
}

// On a 540 x 960 screen the scale is 0.5, so a drag of 270 pixels, half the width, becomes 540
// units, half of 1080. On 1080 x 2400 the ratios are 1 and 1.25, and the smaller one leaves pixels
// unchanged.
engine::Vec2 InputController::ToReferenceUnits(engine::Vec2 pixels) {
    // The whole reference canvas stays visible: its scale is the smaller of the two axis ratios.
    const float scale = std::min(static_cast<float>(engine::Screen::width()) / kReferenceSize.x,
                                 static_cast<float>(engine::Screen::height()) / kReferenceSize.y);
    return pixels / scale;
}

// Positions go out in raw screen pixels, unlike the movements from OnDrag, and the swipe threshold
// is therefore compared with pixels.
void InputController::OnBeginDrag(const engine::PointerEventData& eventData) {
    if (!IsLiveInstance()) return;
    _inputDragController.DragStart(eventData.position);
    _inputSwipeController->SwipeBegin(eventData.position);
}

// The drag-end message is fired before the stroke is classified, so listeners get it ahead of the
// swipe message.
void InputController::OnEndDrag(const engine::PointerEventData& eventData) {
    if (!IsLiveInstance()) return;
    _inputDragController.DragEnd(eventData.position);
    _inputSwipeController->SwipeEnd(eventData.position);
}
