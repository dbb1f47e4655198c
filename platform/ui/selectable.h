// Base of the widgets the player presses (buttons, sliders): an interactable flag and a pressed state.
// A widget that is not interactable still catches the pointer (it is on screen) but does nothing.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/event_handlers.h"

namespace engine {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    bool interactable = true;

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    // Held down by a pointer that went down on it and has not been released.
    bool isPressed() const { return _pressed; }

    void OnPointerDown(const PointerEventData&) override { _pressed = IsInteractable(); }
    void OnPointerUp(const PointerEventData&) override { _pressed = false; }
    void OnDisable() override { _pressed = false; }

  private:
    bool _pressed = false;
};

}  // namespace engine
