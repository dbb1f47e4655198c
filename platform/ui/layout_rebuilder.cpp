#include "platform/ui/layout_rebuilder.h"

#include <algorithm>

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

namespace {

Transform* TopOf(Transform& t) {
    Transform* top = &t;
    while (top->parent()) top = top->parent();
    return top;
}

// The outermost place a change at `t` can reach: a layout group stacks its children by their
// heights, so a change below a group reaches the group, and on up through groups above it.
Transform* ReachOf(Transform& t) {
    Transform* reach = &t;
    while (Transform* parent = reach->parent()) {
        const GameObject& obj = parent->gameObject();
        if (!obj.GetComponentPtr<VerticalLayoutGroup>() || !obj.GetComponentPtr<RectTransform>()) break;
        reach = parent;
    }
    return reach;
}

// `sorted` in pointer order.
bool HasAncestorIn(const Transform& t, const std::vector<Transform*>& sorted) {
    for (Transform* p = t.parent(); p; p = p->parent())
        if (std::binary_search(sorted.begin(), sorted.end(), p)) return true;
    return false;
}

}  // namespace

void RebuildChanged(const std::vector<Transform*>& canvasRoots) {
    // Kept between frames: a pass allocates nothing once it has grown.
    static std::vector<RectTransform*> changed;
    static std::vector<RectTransform*> moved;
    static std::vector<Transform*> reaches;
    static std::vector<Transform*> outermost;
    if (reaches.capacity() < 64) {
        changed.reserve(64);
        moved.reserve(64);
        reaches.reserve(64);
        outermost.reserve(64);
    }
    changed.clear();
    moved.clear();
    reaches.clear();
    outermost.clear();
    auto laidOutHere = [&](Transform& t) {
        return std::find(canvasRoots.begin(), canvasRoots.end(), TopOf(t)) != canvasRoots.end();
    };
    // The inputs are taken in before the pass: what the pass itself changes is seen on the next one,
    // as when every layout was rebuilt every time (nested groups settle over two passes).
    RectTransform::CollectLayoutInputChanges(changed);
    for (RectTransform* rect : changed) {
        Transform& t = rect->transform();
        if (!rect->IsAlive() || !laidOutHere(t)) continue;
        // An element only moved (a scrolled list, a tweened pop-up) where no layout group places it
        // changes no rectangle, so nothing below it moves: its anchored position alone follows.
        Transform* reach = ReachOf(t);
        const bool placementOnly = rect->OnlyPlacementChangedSinceLaidOut() && reach == &t;
        rect->RememberLayoutInputs();
        if (placementOnly)
            moved.push_back(rect);
        else
            reaches.push_back(reach);
    }
    for (VerticalLayoutGroup* group : VerticalLayoutGroup::all()) {
        if (!group->IsAlive() || !group->SettingsChanged() || !laidOutHere(group->transform())) continue;
        group->RememberSettings();
        reaches.push_back(ReachOf(group->transform()));
    }
    std::sort(reaches.begin(), reaches.end());
    reaches.erase(std::unique(reaches.begin(), reaches.end()), reaches.end());
    for (Transform* reach : reaches)
        if (!HasAncestorIn(*reach, reaches)) outermost.push_back(reach);
    struct Pass {
        Pass() { RectTransform::SetInLayoutPass(true); }
        ~Pass() { RectTransform::SetInLayoutPass(false); }
    } pass;
    // What a full rebuild of a moved element's hierarchy would change below it is what the changes
    // found below it change: those are rebuilt on their own unless a rebuild above covers it all.
    for (RectTransform* rect : moved) {
        Transform& t = rect->transform();
        if (!std::binary_search(reaches.begin(), reaches.end(), &t) && !HasAncestorIn(t, reaches))
            rect->Sync();
    }
    for (Transform* reach : outermost) {
        RebuildHierarchy(*reach);
        RectTransform::SyncHierarchy(*reach);
    }
}

void ForceRebuildLayoutImmediate(RectTransform& layoutRoot) {
    layoutRoot.SyncWithParents();
    RebuildHierarchy(layoutRoot.transform());
    RectTransform::SyncHierarchy(layoutRoot.transform());
}

}  // namespace LayoutRebuilder

}  // namespace engine
