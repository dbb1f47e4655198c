/*
 * Measures the content in the viewport's local space and turns drags, scrollbar values and direct
 * calls into a vertical shift, which MoveContent applies to the content's anchored position.
 * MoveContent then updates the bar, unless the bar caused the move, and notifies listeners.
 * LateUpdate refreshes the bar again, so content moved by other means shows there too.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace engine {

RectTransform* ScrollRect::View() {
    if (viewport) return viewport.Get();
    return GetComponent<RectTransform>().Get();
}

// Callers check content and View() first, as both are dereferenced here. Both are synced up their
// parents before the corners are converted.
Rect ScrollRect::ContentBounds() {
    RectTransform* view = View();
    const auto corners = content->GetWorldCorners();
    view->SyncWithParents();
    float y0 = 0, y1 = 0, x0 = 0, x1 = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec3 p = view->transform().InverseTransformPoint(corners[static_cast<size_t>(i)]);
        x0 = i == 0 ? p.x : std::min(x0, p.x);
        x1 = i == 0 ? p.x : std::max(x1, p.x);
        y0 = i == 0 ? p.y : std::min(y0, p.y);
        y1 = i == 0 ? p.y : std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

float ScrollRect::verticalNormalizedPosition() {
    RectTransform* view = View();
    if (!content || !view) return 0.0f;
    const Rect cb = ContentBounds();
    const Rect vb = view->rect();
    // Also keeps equal heights away from the division below. For a viewport from -100 to 100 and
    // content 500 high, a content bottom at -400 reads 300 / 300 = 1.
    if (cb.height <= vb.height) return vb.yMin() > cb.yMin() ? 1.0f : 0.0f;
    return (vb.yMin() - cb.yMin()) / (cb.height - vb.height);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    RectTransform* view = View();
    if (!content || !view) return;
    const Rect cb = ContentBounds();
    const Rect vb = view->rect();
    const float hidden = cb.height - vb.height;
    // The fraction solved for the content's bottom: viewport bottom -100, 300 hidden and value 0.5
    // put it at -250. The value is not clamped here.
    MoveContent(vb.yMin() - value * hidden - cb.yMin());
}

void ScrollRect::MoveContent(float viewDeltaY) {
    if (viewDeltaY != 0.0f) {
        // From the viewport's units to those of the content's parent.
        const float viewScale = View()->transform().lossyScale().y;
        const Transform* parent = content->transform().parent();
        const float parentScale = parent ? parent->lossyScale().y : 1.0f;
        // A shift of 10 at view scale 2 is 20 world units, or 5 under a parent of scale 4.
        const float localDelta = parentScale != 0.0f ? viewDeltaY * viewScale / parentScale : 0.0f;
        const Vec2 a = content->anchoredPosition();
        content->SetAnchoredPosition({a.x, a.y + localDelta});
    }
    if (!_followingScrollbar) UpdateScrollbar();
    onValueChanged.Invoke({0.0f, verticalNormalizedPosition()});
}

// Cheap to call every frame, as it returns while the bar is the same. The listener captures this,
// so it is removed when the bar is swapped or the view disabled.
void ScrollRect::ListenToScrollbar() {
    if (_listened.Raw() == verticalScrollbar.Raw()) return;
    if (_listened) _listened->onValueChanged.RemoveListener(_listenerId);
    _listened = verticalScrollbar;
    if (_listened)
        _listenerId = _listened->onValueChanged.AddListener([this](float v) {
            if (!isActiveAndEnabled()) return;
            // The bar keeps the value it was given; the late update brings it in step with the content.
            _followingScrollbar = true;
            SetVerticalNormalizedPosition(v);
            _followingScrollbar = false;
        });
}

void ScrollRect::UpdateScrollbar() {
    RectTransform* view = View();
    if (!verticalScrollbar || !content || !view) return;
    const Rect cb = ContentBounds();
    const float viewHeight = view->rect().height;
    verticalScrollbar->SetSize(cb.height > 0.0f ? std::min(1.0f, viewHeight / cb.height) : 1.0f);
    // A notifying write would come back through the listener and move the content again.
    verticalScrollbar->SetValueWithoutNotify(verticalNormalizedPosition());
}

void ScrollRect::OnEnable() {
    ListenToScrollbar();
}

void ScrollRect::OnDisable() {
    if (_listened) _listened->onValueChanged.RemoveListener(_listenerId);
    _listened.Reset();
    _dragging = false;
}

void ScrollRect::LateUpdate() {
    ListenToScrollbar();
    if (content) UpdateScrollbar();
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    _dragging = vertical && content && View();
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
    RectTransform* view = View();
    if (!_dragging || !content || !view) return;
    const float viewScale = view->transform().lossyScale().y;
    if (viewScale == 0.0f) return;
    // Held inside the range: a tall content between its ends, a short one against the top.
    const Rect cb = ContentBounds();
    const Rect vb = view->rect();
    const float hidden = cb.height - vb.height;
    float newMin = cb.yMin() + eventData.delta.y / viewScale;
    // With viewport bottom -100 and 300 hidden, the content's bottom stays within -400 and -100.
    // Content 50 shorter than the view gets -50, which lines up the tops; clamp could not take its
    // reversed bounds.
    newMin = hidden <= 0.0f ? vb.yMin() - hidden : std::clamp(newMin, vb.yMin() - hidden, vb.yMin());
    MoveContent(newMin - cb.yMin());
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    _dragging = false;
}

}  // namespace engine
