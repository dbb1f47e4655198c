#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/instance_list.h"

namespace engine {

namespace {
bool gInLayoutPass = false;
}  // namespace

RectTransform::RectTransform() {
    InstanceList<RectTransform, &RectTransform::_registrySlot>::Add(*this);
}

RectTransform::~RectTransform() {
    InstanceList<RectTransform, &RectTransform::_registrySlot>::Remove(*this);
}

void RectTransform::OnDestroy() {
    // Destroyed ones may be held long after (by references), but no layout pass visits them again.
    InstanceList<RectTransform, &RectTransform::_registrySlot>::Remove(*this);
}

const std::vector<RectTransform*>& RectTransform::all() {
    return InstanceList<RectTransform, &RectTransform::_registrySlot>::All();
}

RectTransform::LayoutInputs RectTransform::CurrentLayoutInputs() const {
    if (!_object) _object = &gameObject();
    const Transform& t = _object->transform();
    return {anchorMin,   anchorMax,           pivot,      sizeDelta,
            t.version(), t.childrenVersion(), t.parent(), _object->activeInHierarchy()};
}

bool RectTransform::LayoutInputsChanged() const {
    return !_laidOut || !(CurrentLayoutInputs() == _laidOutWith);
}

void RectTransform::SetInLayoutPass(bool inPass) {
    gInLayoutPass = inPass;
}

void RectTransform::RememberLayoutInputs() {
    _laidOutWith = CurrentLayoutInputs();
    _laidOut = true;
}

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponentPtr<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    const RectTransform* parent = parentRect();
    return RectWithin(parent ? parent->rect().size() : Vec2{});
}

Rect RectTransform::RectWithin(Vec2 ps) const {
    const Vec2 size{ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                    ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    if (!parent) return {};
    return AnchorWithin(parent->rect());
}

Vec2 RectTransform::AnchorWithin(const Rect& pr) const {
    return {pr.x + pr.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
            pr.y + pr.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
}

void RectTransform::Sync() {
    SyncAt(AnchorReference());
}

void RectTransform::SyncAt(Vec2 ref) {
    Transform& t = transform();
    const Vec3 local = t.localPosition();
    bool followTransform;
    if (!_synced) {
        // A new element keeps a position already given to its Transform; one still at its parent's
        // origin starts from anchoredPosition (zero unless set).
        followTransform = local.x != 0.0f || local.y != 0.0f;
    } else if (t.version() != _syncedVersion) {
        const bool reparentedKeepingLocal = t.parent() != _syncedParent && local == _syncedLocal;
        followTransform = !reparentedKeepingLocal;
    } else {
        followTransform = false;
    }
    if (followTransform) {
        // Left as it is: rewriting it could move it by a rounding step.
        _anchoredPosition = {local.x - ref.x, local.y - ref.y};
    } else {
        const Vec2 want = ref + _anchoredPosition;
        if (local.x != want.x || local.y != want.y) {
            const bool unchangedSinceLaidOut = _laidOut && t.version() == _laidOutWith.version;
            t.SetLocalPosition({want.x, want.y, local.z});
            if (gInLayoutPass && unchangedSinceLaidOut) _laidOutWith.version = t.version();
        }
    }
    _synced = true;
    _syncedVersion = t.version();
    _syncedLocal = t.localPosition();
    _syncedParent = t.parent();
}

void RectTransform::SyncWithParents() {
    if (RectTransform* parent = parentRect()) parent->SyncWithParents();
    Sync();
}

void RectTransform::SyncHierarchy(Transform& root) {
    GameObject& obj = root.gameObject();
    if (!obj.IsAlive()) return;
    RectTransform* rt = obj.GetComponentPtr<RectTransform>();
    if (rt) rt->Sync();
    // A rectangle depends only on its parent's rectangle, never on positions, so it stays valid for
    // the whole walk.
    const Rect own = rt ? rt->rect() : Rect{};
    for (Transform* child : root.children()) SyncBelow(*child, rt ? &own : nullptr);
}

void RectTransform::SyncBelow(Transform& node, const Rect* parent) {
    GameObject& obj = node.gameObject();
    if (!obj.IsAlive()) return;
    RectTransform* rt = obj.GetComponentPtr<RectTransform>();
    Rect own{};
    if (rt) {
        rt->SyncAt(parent ? rt->AnchorWithin(*parent) : Vec2{});
        own = rt->RectWithin(parent ? parent->size() : Vec2{});
    }
    for (Transform* child : node.children()) SyncBelow(*child, rt ? &own : nullptr);
}

Vec2 RectTransform::anchoredPosition() {
    Sync();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Sync();
    _anchoredPosition = position;
    Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const RectTransform* parent = parentRect();
    const Vec2 ps = parent ? parent->rect().size() : Vec2{};
    if (axis == RectAxis::Horizontal)
        sizeDelta.x = size - ps.x * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - ps.y * (anchorMax.y - anchorMin.y);
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() {
    SyncWithParents();
    const Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.xMin(), r.yMin(), 0}), t.TransformPoint({r.xMin(), r.yMax(), 0}),
            t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.yMin(), 0})};
}

Rect RectTransform::ScreenRect() {
    const auto corners = GetWorldCorners();
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec3& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::ScreenCenter() {
    SyncWithParents();
    const Vec2 c = rect().center();
    const Vec3 w = transform().TransformPoint({c.x, c.y, 0});
    return {w.x, w.y};
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) {
    SyncWithParents();
    const Vec3 local = transform().InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
    return rect().Contains({local.x, local.y});
}

}  // namespace engine
