// A button: clicked when a pointer goes down on it and comes up over it again, if interactable.
#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  public:
    UiEvent<> onClick;

    void OnPointerClick(const PointerEventData&) override {
        if (IsInteractable()) onClick.Invoke();
    }
};

}  // namespace engine
