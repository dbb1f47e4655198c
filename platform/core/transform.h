// Placement of a scene object: local position, rotation and scale relative to its parent, and the
// hierarchy of children. World values are derived from the parent chain on request and kept until
// this transform or one above it changes, so reading them every frame costs nothing extra.
#pragma once

#include <string_view>
#include <vector>

#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

// Told of the changes of one transform that a mirror of it would otherwise look for every frame:
// it moved, turned or was scaled (its version), its children changed, or its object became active
// or inactive in the hierarchy. Changes of its parents reach it only through its world values.
class TransformListener {
  public:
    virtual void TransformChanged() = 0;

  protected:
    ~TransformListener() = default;
};

class Transform {
  public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *_owner; }

    Vec3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p) {
        _localPosition = p;
        Touch();
    }
    Quat localRotation() const { return _localRotation; }
    void SetLocalRotation(Quat q) {
        _localRotation = q.Normalized();
        Touch();
    }
    Vec3 localScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) {
        _localScale = s;
        Touch();
    }
    Vec3 localEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }

    Vec3 position() const {
        RefreshWorld();
        return _worldPosition;
    }
    void SetPosition(Vec3 world);
    Quat rotation() const {
        RefreshWorld();
        return _worldRotation;
    }
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    // World scale as the product of the local scales up the chain (rotation skew ignored).
    Vec3 lossyScale() const {
        RefreshWorld();
        return _worldScale;
    }
    void SetPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    // Turns the object so that its forward is `direction` (world up kept as up).
    void SetForward(Vec3 direction) { SetRotation(Quat::LookRotation(direction)); }
    void LookAt(Vec3 worldPoint, Vec3 worldUp = Vec3::Up());
    void Translate(Vec3 delta, Space space = Space::Self);
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
    // The same turn given as a rotation (one a caller keeps from frame to frame).
    void Rotate(const Quat& rotation, Space space = Space::Self);

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }

    Transform* parent() const { return _parent; }
    // Re-parents; with worldPositionStays the world placement is kept, else the local values are.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(_children.size()); }
    // Throws std::out_of_range for a bad index.
    Transform& GetChild(int index) const;
    // Finds a descendant by a '/'-separated path of names ("Rank Bg/txtRank"); nullptr if absent.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    const std::vector<Transform*>& children() const { return _children; }

    // Bumped on every change of this transform; world changes of a parent do not bump children.
    uint64_t version() const { return _version; }
    // Bumped whenever a child is added, removed or moved to another place among its siblings.
    uint64_t childrenVersion() const { return _childrenVersion; }
    // Which working-out of world placements (counted over all transforms) gave this one's current
    // world values; it is worked out first if stale. While it stays the same and the transform is
    // not stale, neither it nor anything above it has changed: a cheap test for code that mirrors
    // world placements (physics) and would otherwise walk the parent chain.
    uint64_t worldEpoch() const {
        RefreshWorld();
        return _worldEpoch;
    }
    // Neither this transform nor anything above it has changed since its world values came from
    // the working-out numbered `epoch`. Reads no more than the transform itself.
    bool WorldUnchangedSince(uint64_t epoch) const { return !_worldStale && _worldEpoch == epoch; }

    // Engine use: detach from parent and children when the object is destroyed.
    void DetachForDestroy();
    // Engine use: the one listener of this transform (nullptr: none). The listener clears itself
    // before it goes.
    TransformListener* listener() const { return _listener; }
    void SetListener(TransformListener* listener) { _listener = listener; }
    void NotifyListener() {
        if (_listener) _listener->TransformChanged();
    }

  private:
    void Touch() {
        ++_version;
        MarkWorldStale();
        NotifyListener();
    }
    void ChildrenChanged() {
        ++_childrenVersion;
        NotifyListener();
    }
    // A stale transform has only stale descendants, so marking stops at one already stale.
    void MarkWorldStale() {
        if (_worldStale) return;
        _worldStale = true;
        for (Transform* c : _children) c->MarkWorldStale();
    }
    // Inline: world values are read many times a frame, and mostly they are up to date.
    void RefreshWorld() const {
        if (_worldStale) WorkOutWorld();
    }
    void WorkOutWorld() const;
    void RemoveChild(Transform* child);

    GameObject* _owner;
    Transform* _parent = nullptr;
    // First after the links: the per-step test of a static collider reads these and its object's
    // layer, which lies just before the transform, so they tend to share a cache line.
    mutable bool _worldStale = true;
    mutable uint64_t _worldEpoch = 0;
    std::vector<Transform*> _children;
    Vec3 _localPosition{};
    Quat _localRotation{};
    Vec3 _localScale{1, 1, 1};
    uint64_t _version = 0;
    uint64_t _childrenVersion = 0;
    // World placement worked out from the parent chain, valid while _worldStale is false.
    mutable Vec3 _worldPosition{};
    mutable Quat _worldRotation{};
    mutable Vec3 _worldScale{1, 1, 1};
    TransformListener* _listener = nullptr;
};

}  // namespace engine
