// A vertical scrollbar: a value in [0, 1] (0 at the bottom) and a handle size in [0, 1] of the track.
// It drives its handle rectangle's anchors; a scroll view listens to it and keeps it in step. The
// bar itself takes no pointer input: the player scrolls by dragging the view.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event.h"

namespace engine {

class Scrollbar : public Component {
  public:
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    float value() const { return _value; }
    // Clamped to [0, 1]; listeners hear of a change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return _size; }
    void SetSize(float s);

  private:
    void Store(float v, bool notify);
    void UpdateVisuals();

    float _value = 0.0f;
    float _size = 0.2f;
};

}  // namespace engine
