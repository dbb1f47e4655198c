#include "ui/scroll_rect_extensions.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

engine::Vec2 ScrollRectExtensions::GetSnapToPositionToBringChildIntoView(engine::ScrollRect& instance,
                                                                         engine::RectTransform& child) {
    engine::Canvas::ForceUpdateCanvases();
    // Without a viewport the content sits in the scroll view itself, with nothing in between.
    const engine::Vec3 viewport =
        instance.viewport ? instance.viewport->transform().localPosition() : engine::Vec3{};
    const engine::Vec3 row = child.transform().localPosition();
    return {-(viewport.x + row.x), -(viewport.y + row.y)};
}
