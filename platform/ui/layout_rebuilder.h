// Applies vertical layouts over a hierarchy, innermost first so that a layout sees its children's
// final sizes.
#pragma once

#include <vector>

#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"

namespace engine {

namespace LayoutRebuilder {
// Rebuilds every layout in the element's hierarchy (the element included) and brings the rectangles
// below it up to date.
void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
// Engine use: every active, enabled layout group below `root`, children before parents.
void RebuildHierarchy(Transform& root);
// Engine use: rebuilds and brings up to date only the parts of the given root canvases' hierarchies
// that hold a rectangle or layout group changed since it was last laid out, with the same result
// as rebuilding them whole. Changes under other roots wait until their canvas is laid out.
void RebuildChanged(const std::vector<Transform*>& canvasRoots);
}  // namespace LayoutRebuilder

}  // namespace engine
