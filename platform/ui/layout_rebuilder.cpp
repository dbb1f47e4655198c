#include "platform/ui/layout_rebuilder.h"

#include "platform/core/game_object.h"
#include "platform/ui/vertical_layout_group.h"

namespace engine {

namespace LayoutRebuilder {

void RebuildHierarchy(Transform& root) {
    GameObject& obj = root.gameObject();
    if (!obj.IsAlive() || !obj.activeInHierarchy()) return;
    for (Transform* child : root.children()) RebuildHierarchy(*child);
    if (VerticalLayoutGroup* group = obj.GetComponentPtr<VerticalLayoutGroup>();
        group && group->isActiveAndEnabled())
        group->ApplyLayout();
}

void ForceRebuildLayoutImmediate(RectTransform& layoutRoot) {
    layoutRoot.SyncWithParents();
    RebuildHierarchy(layoutRoot.transform());
    RectTransform::SyncHierarchy(layoutRoot.transform());
}

}  // namespace LayoutRebuilder

}  // namespace engine
