/*
 * Turns a clamped value and size into the handle's vertical anchors. Listeners are called last,
 * when value and handle already agree.
 */
#include "platform/ui/scrollbar.h"

namespace engine {

namespace {
float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
}  // namespace

void Scrollbar::SetValue(float v) {
    Store(v, true);
}
void Scrollbar::SetValueWithoutNotify(float v) {
    Store(v, false);
}

void Scrollbar::Store(float v, bool notify) {
    const float next = Clamp01(v);
    const bool changed = next != _value;
    _value = next;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(next);
}

void Scrollbar::SetSize(float s) {
    _size = Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    if (!handleRect) return;
    // The value spans only the track the handle leaves free: value 0.5 and size 0.2 give anchors
    // 0.4 and 0.6.
    const float low = _value * (1.0f - _size);
    handleRect->anchorMin = {0.0f, low};
    handleRect->anchorMax = {1.0f, low + _size};
}

}  // namespace engine
