// Stacks the active children of its object from the top down, with padding and spacing between them.
// Children are anchored to the top-left corner; each keeps its own height (and its width unless
// childControlWidth stretches it across). With fitHeightToChildren the object's own height follows
// the stack, as a scroll view's content needs.
//
// Layouts are applied when the canvases update (once a frame, before drawing) or at once through
// LayoutRebuilder::ForceRebuildLayoutImmediate / Canvas::ForceUpdateCanvases.
#pragma once

#include <cstdint>

#include "platform/core/component.h"

namespace engine {

class VerticalLayoutGroup : public Component {
  public:
    struct Padding {
        int32_t left = 0;
        int32_t right = 0;
        int32_t top = 0;
        int32_t bottom = 0;
    };

    Padding padding;
    float spacing = 0.0f;
    bool childControlWidth = true;
    bool fitHeightToChildren = false;

    // Places the children (and sizes this object) now.
    void ApplyLayout();
};

}  // namespace engine
