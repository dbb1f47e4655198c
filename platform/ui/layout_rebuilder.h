// Applies vertical layouts over a hierarchy, innermost first so that a layout sees its children's
// final sizes.
#pragma once

#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"

namespace engine {

namespace LayoutRebuilder {
// Rebuilds every layout in the element's hierarchy (the element included) and brings the rectangles
// below it up to date.
void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
// Engine use: every active, enabled layout group below `root`, children before parents.
void RebuildHierarchy(Transform& root);
}  // namespace LayoutRebuilder

}  // namespace engine
