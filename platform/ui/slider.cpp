/*
 * Turns a number or a pointer position into the slider's stored value and mirrors it in the
 * anchors of the fill and handle. A pointer position becomes a fraction of the width, then a
 * value, and ends in Store just as a direct set does. Constraining, redrawing and notifying
 * therefore happen in one order for each of these routes.
 */
#include "platform/ui/slider.h"

#include <cmath>

namespace engine {

float Slider::Constrain(float v) const {
    if (v > maxValue) v = maxValue;
    if (v < minValue) v = minValue;
    // Halves round to even, as the usual float rounding of the platform does.
    return wholeNumbers ? std::nearbyint(v) : v;
}

void Slider::SetValue(float v) {
    Store(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Store(v, false);
}

void Slider::Store(float v, bool notify) {
    const float next = Constrain(v);
    // value() fits the old number to the present range, so a shift caused by narrowing the range
    // alone does not count as a change here.
    const bool changed = next != value();
    _value = next;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(next);
}

float Slider::normalizedValue() const {
    const float span = maxValue - minValue;
    return span > 0.0f ? (value() - minValue) / span : 0.0f;
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (fillRect) {
        fillRect->anchorMin = {0.0f, 0.0f};
        fillRect->anchorMax = {t, 1.0f};
    }
    if (handleRect) {
        handleRect->anchorMin = {t, 0.0f};
        handleRect->anchorMax = {t, 1.0f};
    }
}

void Slider::SetFromPointer(Vec2 screenPosition) {
    if (!IsInteractable()) return;
    auto rt = GetComponent<RectTransform>();
    if (!rt) return;
    const Rect r = rt->rect();
    if (r.width <= 0.0f) return;
    rt->SyncWithParents();
    const Vec3 local = transform().InverseTransformPoint({screenPosition.x, screenPosition.y, 0.0f});
    // With xMin at -50 and a width of 100, a local x of 25 gives 0.75.
    float t = (local.x - r.xMin()) / r.width;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    SetFromPointer(eventData.position);
}

void Slider::OnDrag(const PointerEventData& eventData) {
    SetFromPointer(eventData.position);
}

}  // namespace engine
