// Where a scroll view's content has to go so that one of its rows comes into view.
#pragma once

#include "platform/math/vec.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

class ScrollRectExtensions {
  public:
    // Brings every layout up to date first, then returns the content's local position that puts the
    // child's pivot at the viewport's origin: -(viewport local position + child local position).
    static engine::Vec2 GetSnapToPositionToBringChildIntoView(engine::ScrollRect& instance,
                                                              engine::RectTransform& child);
};
