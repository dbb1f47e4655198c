#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cstring>

#include "platform/core/game_object.h"

namespace engine {

struct RectTransform::LayoutWatch {
    RectTransform* rect = nullptr;
    // The owner, looked up on the first scan (a component is attached after it is made) and kept:
    // a component never changes objects.
    const GameObject* object = nullptr;
    LayoutInputs laidOutWith{};
    const Transform* laidOutParent = nullptr;
    bool laidOut = false;
    // Its Transform told of a change since the last scan found the inputs unchanged; always set
    // while the rectangle does not listen to its Transform.
    bool touched = true;
    bool listening = false;
};

namespace {

bool gInLayoutPass = false;
constexpr size_t kNoSlot = static_cast<size_t>(-1);

// Every rectangle in existence, slot by slot as in the watches. Never destroyed: rectangles held by
// other statics may outlive any static list.
std::vector<RectTransform*>& Rects() {
    static auto* rects = new std::vector<RectTransform*>();
    return *rects;
}

// Per slot, 1 while the rectangle was laid out hidden and nothing has touched it since: the scan
// passes over these (most of a level's rectangles) reading one byte each.
std::vector<uint8_t>& HiddenSlots() {
    static auto* hidden = new std::vector<uint8_t>();
    return *hidden;
}

}  // namespace

std::vector<RectTransform::LayoutWatch>& RectTransform::Watches() {
    static auto* watches = new std::vector<LayoutWatch>();
    return *watches;
}

RectTransform::RectTransform() {
    _registrySlot = Rects().size();
    Rects().push_back(this);
    Watches().push_back({this});
    HiddenSlots().push_back(0);
}

// After an earlier OnDestroy the slot is already kNoSlot and this call returns at once; otherwise
// it takes the rectangle out of the registry before its memory goes.
RectTransform::~RectTransform() {
    RectTransform::OnDestroy();
}

void RectTransform::OnDestroy() {
    // Destroyed ones may be held long after (by references), but no layout pass visits them again.
    // The last one takes the freed slot.
    if (_registrySlot == kNoSlot) return;
    // The object outlives its components (each holds it): its Transform is still there.
    if (Watches()[_registrySlot].listening && transform().listener() == this)
        transform().SetListener(nullptr);
    auto& rects = Rects();
    auto& watches = Watches();
    auto& hidden = HiddenSlots();
    rects[_registrySlot] = rects.back();
    watches[_registrySlot] = watches.back();
    hidden[_registrySlot] = hidden.back();
    rects[_registrySlot]->_registrySlot = _registrySlot;
    rects.pop_back();
    watches.pop_back();
    hidden.pop_back();
    _registrySlot = kNoSlot;
}

// Null once the rectangle has left the registry. The pointer is good only until a rectangle is
// made or destroyed, since either can move entries of the vector.
RectTransform::LayoutWatch* RectTransform::watch() const {
    return _registrySlot == kNoSlot ? nullptr : &Watches()[_registrySlot];
}

namespace {
// The pair's bit pattern (the web build's library has no std::bit_cast).
uint64_t Bits(Vec2 v) {
    static_assert(sizeof(Vec2) == sizeof(uint64_t));
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}
}  // namespace

// Differing bits survive the XOR and are gathered by the OR, so one comparison with zero answers
// for all fields. Comparing bits makes 0.0 and -0.0 differ, while a NaN with unchanged bits counts
// as equal and is not reported on every scan.
bool RectTransform::LayoutInputs::operator==(const LayoutInputs& o) const {
    return ((Bits(anchorMin) ^ Bits(o.anchorMin)) | (Bits(anchorMax) ^ Bits(o.anchorMax)) |
            (Bits(pivot) ^ Bits(o.pivot)) | (Bits(sizeDelta) ^ Bits(o.sizeDelta)) | (version ^ o.version) |
            (childrenVersion ^ o.childrenVersion) | static_cast<uint64_t>(active != o.active)) == 0;
}

RectTransform::LayoutInputs RectTransform::CurrentLayoutInputs(LayoutWatch& w) {
    if (!w.object) w.object = &w.rect->gameObject();
    const RectTransform& r = *w.rect;
    const Transform& t = w.object->transform();
    return {r.anchorMin,
            r.anchorMax,
            r.pivot,
            r.sizeDelta,
            t.version(),
            t.childrenVersion(),
            w.object->activeInHierarchy()};
}

void RectTransform::RememberLayoutInputs() {
    if (LayoutWatch* w = watch()) {
        w->laidOutWith = CurrentLayoutInputs(*w);
        w->laidOutParent = w->object->transform().parent();
        w->laidOut = true;
        HiddenSlots()[_registrySlot] = !w->touched && !w->laidOutWith.active;
    }
}

// False for a rectangle no pass has taken in, and also when the version is unchanged, as then
// nothing was moved at all.
bool RectTransform::OnlyPlacementChangedSinceLaidOut() const {
    LayoutWatch* w = watch();
    if (!w || !w->laidOut) return false;
    LayoutInputs now = CurrentLayoutInputs(*w);
    if (now.version == w->laidOutWith.version || w->object->transform().parent() != w->laidOutParent)
        return false;
    // With the version evened out, the comparison is left to anchors, pivot, size, children and
    // visibility; a difference in one of them means more than placement changed.
    now.version = w->laidOutWith.version;
    return now == w->laidOutWith;
}

void RectTransform::Listen(LayoutWatch& w) {
    Transform& t = w.rect->transform();
    if (t.listener()) return;  // another rectangle on the same object: this one compares everything
    t.SetListener(w.rect);
    w.listening = true;
}

void RectTransform::TransformChanged() {
    if (LayoutWatch* w = watch()) {
        w->touched = true;
        HiddenSlots()[_registrySlot] = 0;
    }
}

void RectTransform::CollectLayoutInputChanges(std::vector<RectTransform*>& changed) {
    // Nothing below adds or removes rectangles.
    LayoutWatch* const watches = Watches().data();
    uint8_t* const hidden = HiddenSlots().data();
    const size_t count = Watches().size();
    for (size_t slot = 0; slot < count; ++slot) {
        // Laid out hidden and not shown since (showing it touches it): its fields are looked at when
        // it is shown, as nothing is laid out by them before.
        if (hidden[slot]) continue;
        LayoutWatch& w = watches[slot];
        const LayoutInputs& was = w.laidOutWith;
        if (w.laidOut && !w.touched) {
            // Only the fields, bit for bit and without a branch per field, unless the Transform told.
            const RectTransform& r = *w.rect;
            if (((Bits(r.anchorMin) ^ Bits(was.anchorMin)) | (Bits(r.anchorMax) ^ Bits(was.anchorMax)) |
                 (Bits(r.pivot) ^ Bits(was.pivot)) | (Bits(r.sizeDelta) ^ Bits(was.sizeDelta))) == 0)
                continue;
        }
        if (!w.listening) {
            if (!w.object) w.object = &w.rect->gameObject();
            Listen(w);
        }
        if (!w.laidOut || !(CurrentLayoutInputs(w) == was)) {
            changed.push_back(w.rect);
        } else if (w.listening) {
            w.touched = false;
            hidden[slot] = !was.active;
        }
    }
}

void RectTransform::SetInLayoutPass(bool inPass) {
    gInLayoutPass = inPass;
}

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    if (!parent) return nullptr;
    const GameObject& above = parent->gameObject();
    if (parent != _parentSeen || above.componentsStamp() != _parentStamp) {
        _parentSeen = parent;
        _parentStamp = above.componentsStamp();
        _parentFound = above.GetComponentPtr<RectTransform>();
    }
    // Still in the parent's list (its stamp is unchanged), so still there to ask.
    return _parentFound && _parentFound->IsAlive() ? _parentFound : nullptr;
}

Rect RectTransform::rect() const {
    const RectTransform* parent = parentRect();
    return RectWithin(parent ? parent->rect().size() : Vec2{});
}

// The anchors' span of the parent plus sizeDelta gives the size. For a parent 200 wide, anchors
// 0.25 and 0.75 and sizeDelta 20, the width is 120, and pivot 0.5 puts x at -60.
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

// The Transform's version tells whether it was touched since the last sync. If so, the anchored
// position is taken from it; if not, the local position is rewritten from the anchored one, which
// is how an element follows a resized parent.
void RectTransform::SyncAt(Vec2 ref) {
    LayoutWatch* w = watch();
    Transform& t = transform();
    const Vec3 local = t.localPosition();
    bool followTransform;
    if (!_synced) {
        // A new element keeps a position already given to its Transform; one still at its parent's
        // origin starts from anchoredPosition (zero unless set).
        followTransform = local.x != 0.0f || local.y != 0.0f;
    } else if (t.version() != _syncedVersion) {
        // A new parent with the very same local position means the local values were carried over,
        // so the anchored position wins. If the local position differs as well, the element was
        // placed on purpose and the Transform wins.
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
            // Must be read before SetLocalPosition changes the version. If the Transform already
            // differed from what layout saw, taking over the new version would hide that earlier
            // change from the next scan.
            const bool unchangedSinceLaidOut = w && w->laidOut && t.version() == w->laidOutWith.version;
            t.SetLocalPosition({want.x, want.y, local.z});
            if (gInLayoutPass && unchangedSinceLaidOut) w->laidOutWith.version = t.version();
        }
    }
    // Recorded after the write above, so that the next sync does not mistake this one's own move
    // for a change from outside.
    _synced = true;
    _syncedVersion = t.version();
    _syncedLocal = t.localPosition();
    _syncedParent = t.parent();
}

void RectTransform::SyncWithParents() {
    SyncFromRoot();
}

// Climbs to the topmost rectangle of an unbroken chain, then syncs on the way back down, ancestors
// before this element.
Rect RectTransform::SyncFromRoot() {
    // A rectangle depends only on its parent's rectangle, never on positions, so each one worked out
    // on the way down stays valid below it.
    RectTransform* parent = parentRect();
    if (!parent) {
        SyncAt({});
        return RectWithin({});
    }
    const Rect pr = parent->SyncFromRoot();
    SyncAt(AnchorWithin(pr));
    return RectWithin(pr.size());
}

// Ancestors of the root are read for their size but not synced. An object that is not alive is
// skipped together with everything below it.
void RectTransform::SyncHierarchy(Transform& root) {
    GameObject& obj = root.gameObject();
    if (!obj.IsAlive()) return;
    RectTransform* rt = obj.GetComponentPtr<RectTransform>();
    Rect own{};
    if (rt) {
        const RectTransform* parent = rt->parentRect();
        const Rect pr = parent ? parent->rect() : Rect{};
        rt->SyncAt(parent ? rt->AnchorWithin(pr) : Vec2{});
        own = rt->RectWithin(parent ? pr.size() : Vec2{});
    }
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
    // Passing null below an object without a RectTransform gives the same empty parent that
    // parentRect() leads to.
    for (Transform* child : node.children()) SyncBelow(*child, rt ? &own : nullptr);
}

Vec2 RectTransform::anchoredPosition() {
    Sync();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    SetAnchoredPositionAt(AnchorReference(), position);
}

// The first sync takes in any outside change to the Transform. Without it the second would find
// that change still pending, follow the Transform and overwrite the position just set.
void RectTransform::SetAnchoredPositionAt(Vec2 ref, Vec2 position) {
    // Syncing moves no rectangle, so one reference point serves both syncs.
    SyncAt(ref);
    _anchoredPosition = position;
    SyncAt(ref);
}

void RectTransform::SetAnchoredPositionWithin(const Rect& parent, Vec2 position) {
    SetAnchoredPositionAt(AnchorWithin(parent), position);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const RectTransform* parent = parentRect();
    SetSizeWithin(parent ? parent->rect().size() : Vec2{}, axis, size);
}

// Solves RectWithin's size formula for sizeDelta: in a parent 200 wide with anchors 0 and 1, a
// size of 150 stores -50.
void RectTransform::SetSizeWithin(Vec2 ps, RectAxis axis, float size) {
    if (axis == RectAxis::Horizontal)
        sizeDelta.x = size - ps.x * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - ps.y * (anchorMax.y - anchorMin.y);
}

// The rectangles above are synced first, because TransformPoint goes through their Transforms and
// would otherwise use outdated positions.
std::array<Vec3, 4> RectTransform::GetWorldCorners() {
    const Rect r = SyncFromRoot();
    const Transform& t = transform();
    return {t.TransformPoint({r.xMin(), r.yMin(), 0}), t.TransformPoint({r.xMin(), r.yMax(), 0}),
            t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.yMin(), 0})};
}

// For a turned element this is larger than the element itself: a square of side 100 turned by 45
// degrees gives sides of about 141.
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
    const Vec2 c = SyncFromRoot().center();
    const Vec3 w = transform().TransformPoint({c.x, c.y, 0});
    return {w.x, w.y};
}

// The point is brought into local space, so a turned element is tested against its true shape and
// not against ScreenRect.
bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) {
    const Rect r = SyncFromRoot();
    const Vec3 local = transform().InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
    return r.Contains({local.x, local.y});
}

}  // namespace engine
