// A horizontal slider: a value kept inside [minValue, maxValue] (rounded when wholeNumbers is set).
// Pressing or dragging on it sets the value from the pointer's place along its rectangle, left to
// right. It drives its fill and handle rectangles' anchors so the renderer needs no slider logic.
#pragma once

#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace engine {

class Slider : public Selectable, public IDragHandler {
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    // Called with the new value whenever SetValue changes it.
    UiEvent<float> onValueChanged;

    // Always inside the current range, even when the range was changed after the value was set.
    float value() const { return Constrain(_value); }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;

  private:
    // Clamped to the range (a reversed range, minValue above maxValue, holds minValue rather than
    // failing), then rounded when wholeNumbers is set.
    float Constrain(float v) const;
    void Store(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vec2 screenPosition);

    float _value = 0.0f;
};

}  // namespace engine
