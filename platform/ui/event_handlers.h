// Interfaces a component implements to receive pointer notifications from the event system. A
// notification goes to the topmost element under the pointer and, when that element's object has
// no handler for it, up to the nearest ancestor that has one.
#pragma once

#include "platform/ui/pointer_event_data.h"

namespace engine {

class IEventSystemHandler {
  public:
    virtual ~IEventSystemHandler() = default;
};

class IPointerDownHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

class IBeginDragHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

class IDragHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IEndDragHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

}  // namespace engine
