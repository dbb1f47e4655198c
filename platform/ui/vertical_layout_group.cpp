#include "platform/ui/vertical_layout_group.h"

#include "platform/core/game_object.h"
#include "platform/core/instance_list.h"
#include "platform/ui/rect_transform.h"

namespace engine {

VerticalLayoutGroup::VerticalLayoutGroup() {
    InstanceList<VerticalLayoutGroup, &VerticalLayoutGroup::_registrySlot>::Add(*this);
}

VerticalLayoutGroup::~VerticalLayoutGroup() {
    InstanceList<VerticalLayoutGroup, &VerticalLayoutGroup::_registrySlot>::Remove(*this);
}

void VerticalLayoutGroup::OnDestroy() {
    // Destroyed ones may be held long after (by references), but no layout pass visits them again.
    InstanceList<VerticalLayoutGroup, &VerticalLayoutGroup::_registrySlot>::Remove(*this);
}

const std::vector<VerticalLayoutGroup*>& VerticalLayoutGroup::all() {
    return InstanceList<VerticalLayoutGroup, &VerticalLayoutGroup::_registrySlot>::All();
}

VerticalLayoutGroup::Settings VerticalLayoutGroup::CurrentSettings() const {
    return {padding, spacing, childControlWidth, fitHeightToChildren, isActiveAndEnabled()};
}

bool VerticalLayoutGroup::SettingsChanged() const {
    return !_applied || !(CurrentSettings() == _appliedWith);
}

void VerticalLayoutGroup::RememberSettings() {
    _appliedWith = CurrentSettings();
    _applied = true;
}

void VerticalLayoutGroup::ApplyLayout() {
    auto self = GetComponent<RectTransform>();
    if (!self) return;
    Transform& t = transform();

    float stack = static_cast<float>(padding.top + padding.bottom);
    int placed = 0;
    for (Transform* child : t.children()) {
        if (!child->gameObject().activeInHierarchy()) continue;
        if (auto rt = child->gameObject().GetComponent<RectTransform>()) {
            stack += rt->rect().height + (placed > 0 ? spacing : 0.0f);
            ++placed;
        }
    }
    if (fitHeightToChildren) self->SetSizeWithCurrentAnchors(RectAxis::Vertical, stack);

    const float width = self->rect().width;
    float y = -static_cast<float>(padding.top);
    for (Transform* child : t.children()) {
        if (!child->gameObject().activeInHierarchy()) continue;
        auto rt = child->gameObject().GetComponent<RectTransform>();
        if (!rt) continue;
        const Rect r = rt->rect();
        rt->anchorMin = rt->anchorMax = {0.0f, 1.0f};
        const float w =
            childControlWidth ? width - static_cast<float>(padding.left + padding.right) : r.width;
        rt->sizeDelta = {w, r.height};
        // Anchored at the top-left corner of the parent, whose own pivot the anchors already include.
        rt->SetAnchoredPosition(
            {static_cast<float>(padding.left) + rt->pivot.x * w, y - (1.0f - rt->pivot.y) * r.height});
        y -= r.height + spacing;
    }
}

}  // namespace engine
