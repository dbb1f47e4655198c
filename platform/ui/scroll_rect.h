// A vertical scroll view: a content rectangle moved up and down behind a viewport. The position reads
// as a fraction: 0 shows the bottom of the content, 1 its top. A vertical scrollbar, when assigned,
// moves the content when its value is set and follows the content every frame. Dragging moves the
// content with the finger, held inside its range (no inertia, no elastic overshoot).
#pragma once

#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/rect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/ui_event.h"

namespace engine {

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    Ref<RectTransform> content;
    // The visible area; this object's own rectangle when unset.
    Ref<RectTransform> viewport;
    bool vertical = true;
    Ref<Scrollbar> verticalScrollbar;
    // Called with (0, vertical position) whenever the content is moved by this view.
    UiEvent<Vec2> onValueChanged;

    // 0 with the content's bottom at the viewport's bottom, 1 with its top at the viewport's top. A
    // content not taller than the viewport reads 1 when its bottom is above the viewport's, else 0.
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;

  private:
    RectTransform* View();
    // The content's rectangle in the viewport's local space.
    Rect ContentBounds();
    void MoveContent(float viewDeltaY);
    void ListenToScrollbar();
    void UpdateScrollbar();

    Ref<Scrollbar> _listened;
    int _listenerId = 0;
    bool _dragging = false;
    // Moving the content for the scrollbar, which is not to be written back meanwhile.
    bool _followingScrollbar = false;
};

}  // namespace engine
