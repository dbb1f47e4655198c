/*
 * Keeps each transform's placement relative to its parent and works out the world placement from
 * it, caching the result. World setters convert their value through the parent and store it as a
 * local one. Parent and child links are raw pointers held on both sides, so code that relinks must
 * update both and mark the world values stale.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/core/game_object.h"

namespace engine {

namespace {
// Shared by all transforms, so each recomputation gets a number of its own.
uint64_t worldRefreshes = 0;
}  // namespace

// Brings the parent up to date before reading its cached fields, which may be stale. An unrotated
// parent at x = 10 with scale 2 puts a child with local x = 1 at world x = 12.
void Transform::WorkOutWorld() const {
    _worldEpoch = ++worldRefreshes;
    if (_parent) {
        _parent->RefreshWorld();
        _worldPosition =
            _parent->_worldPosition + _parent->_worldRotation * Scale(_parent->_worldScale, _localPosition);
        // Normalized so that rounding errors do not build up down a deep hierarchy.
        _worldRotation = (_parent->_worldRotation * _localRotation).Normalized();
        _worldScale = Scale(_parent->_worldScale, _localScale);
    } else {
        _worldPosition = _localPosition;
        _worldRotation = _localRotation;
        _worldScale = _localScale;
    }
    _worldStale = false;
}

void Transform::SetPosition(Vec3 world) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(_parent ? _parent->rotation().Inverse() * world : world);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    RefreshWorld();
    return _worldPosition + _worldRotation * Scale(_worldScale, local);
}

// Undoes TransformPoint in reverse order: position, rotation, then scale. World x = 12 under an
// unrotated transform at 10 with scale 2 gives 1; an axis with zero scale gives 0 instead of a
// division by zero.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    RefreshWorld();
    Vec3 s = _worldScale;
    Vec3 d = _worldRotation.Inverse() * (world - _worldPosition);
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(d.x, s.x), safeDiv(d.y, s.y), safeDiv(d.z, s.z)};
}

void Transform::LookAt(Vec3 worldPoint, Vec3 worldUp) {
    Vec3 d = worldPoint - position();
    // A target at the transform's own position gives no direction, so the rotation is left as it
    // is.
    if (d.SqrMagnitude() > 0.0f) SetRotation(Quat::LookRotation(d, worldUp));
}

void Transform::Translate(Vec3 delta, Space space) {
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    Rotate(Quat::Euler(eulerDegrees), space);
}

// Multiplying on the right turns about the transform's own axes, on the left about the world's.
void Transform::Rotate(const Quat& r, Space space) {
    if (space == Space::Self)
        SetLocalRotation(_localRotation * r);
    else
        SetRotation(r * rotation());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    // Walks up from the new parent before anything changes, so a refused move leaves the hierarchy
    // as it was.
    for (Transform* p = newParent; p; p = p->_parent)
        if (p == this)
            throw std::invalid_argument("A transform cannot become a child of itself or its children");
    // Read before relinking; afterwards these would be worked out from the new parent.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    if (_parent) _parent->RemoveChild(this);
    _parent = newParent;
    if (_parent) {
        _parent->_children.push_back(this);
        _parent->ChildrenChanged();
    }
    MarkWorldStale();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = _parent ? _parent->lossyScale() : Vec3::One();
        // World scale 6 under a parent scale of 2 becomes local 3; where the parent's scale is 0,
        // the world value is kept as the local one.
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        SetLocalScale(
            {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
    }
    Touch();
    _owner->OnParentChanged();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw std::out_of_range("Transform child out of bounds: index " + std::to_string(index) + " of " +
                                std::to_string(childCount()));
    return *_children[static_cast<size_t>(index)];
}

// Matches one name per level and takes the first child that fits, without going back: if two
// children are named "a" and only the second holds "b", "a/b" gives nullptr. An empty path returns
// this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->_children)
            if (c->_owner->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto& c = _parent->_children;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& c = _parent->_children;
    // Taken out first, so the index counts the remaining siblings: moving A to 2 in A, B, C gives
    // B, C, A, and 9 is clamped to the same place.
    c.erase(std::find(c.begin(), c.end(), this));
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
    _parent->ChildrenChanged();
}

void Transform::RemoveChild(Transform* child) {
    _children.erase(std::remove(_children.begin(), _children.end(), child), _children.end());
    ChildrenChanged();
}

void Transform::DetachForDestroy() {
    if (_parent) _parent->RemoveChild(this);
    _parent = nullptr;
    MarkWorldStale();
    // Children become roots and keep their local values, which now count as world values. The
    // links are cut directly because RemoveChild would erase from the list being walked.
    for (Transform* c : _children) {
        c->_parent = nullptr;
        c->MarkWorldStale();
    }
    if (!_children.empty()) ChildrenChanged();
    _children.clear();
}

}  // namespace engine
