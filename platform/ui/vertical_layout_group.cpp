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
    RectTransform* self = gameObject().GetComponentPtr<RectTransform>();
    if (!self) return;
    Transform& t = transform();
    // The parent's size is worked out once, and this object's rectangle from it: every child's
    // rectangle and anchors follow from this one's, without a walk up to the root per child.
    const RectTransform* parent = self->parentRect();
    const Vec2 parentSize = parent ? parent->rect().size() : Vec2{};
    Rect own = self->RectWithin(parentSize);

    float stack = static_cast<float>(padding.top + padding.bottom);
    int placed = 0;
    for (Transform* child : t.children()) {
        if (!child->gameObject().activeInHierarchy()) continue;
        if (const RectTransform* rt = child->gameObject().GetComponentPtr<RectTransform>()) {
            stack += rt->RectWithin(own.size()).height + (placed > 0 ? spacing : 0.0f);
            ++placed;
        }
    }
    if (fitHeightToChildren) {
        self->SetSizeWithin(parentSize, RectAxis::Vertical, stack);
        own = self->RectWithin(parentSize);
    }

    const float width = own.width;
    float y = -static_cast<float>(padding.top);
    for (Transform* child : t.children()) {
        if (!child->gameObject().activeInHierarchy()) continue;
        RectTransform* rt = child->gameObject().GetComponentPtr<RectTransform>();
        if (!rt) continue;
        const Rect r = rt->RectWithin(own.size());
        rt->anchorMin = rt->anchorMax = {0.0f, 1.0f};
        const float w =
            childControlWidth ? width - static_cast<float>(padding.left + padding.right) : r.width;
        rt->sizeDelta = {w, r.height};
        // Anchored at the top-left corner of the parent, whose own pivot the anchors already include.
        rt->SetAnchoredPositionWithin(
            own, {static_cast<float>(padding.left) + rt->pivot.x * w, y - (1.0f - rt->pivot.y) * r.height});
        y -= r.height + spacing;
    }
}

}  // namespace engine
