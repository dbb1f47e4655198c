// Placement of a user-interface element inside its parent's rectangle: anchors (fractions of the
// parent's rectangle), a pivot (fraction of its own rectangle), a size beyond the anchors and the
// pivot's offset from the anchors. Units are canvas units; the root canvas scales them to pixels.
//
// The element's Transform stays the one source of its on-screen placement: tweens, re-parenting and
// scaling act on the Transform as for any object. The rectangle's anchored position is kept in step
// with the Transform's local position: when the Transform was changed from outside, the anchored
// position follows it; otherwise the local position follows the anchored position (so elements stay
// anchored when the parent or the screen changes size). Re-parenting that keeps the local values
// (SetParent(p, false), Instantiate under a parent) keeps the anchored position instead. A new
// element whose Transform was already placed (Instantiate at a position) keeps that place.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/math/vec.h"
#include "platform/ui/rect.h"

namespace engine {

enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Component, private TransformListener {
  public:
    RectTransform();
    ~RectTransform() override;
    void OnDestroy() override;
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    // Size beyond the anchors' span: the full size when both anchors coincide.
    Vec2 sizeDelta{100.0f, 100.0f};

    Vec2 anchoredPosition();
    void SetAnchoredPosition(Vec2 position);
    // Sets the size along one axis, keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // The element's rectangle in its own local space, the pivot at the origin.
    Rect rect() const;
    // The rectangle transform of the parent object, if it has one.
    RectTransform* parentRect() const;

    // World corners (lower-left, upper-left, upper-right, lower-right). Under a root canvas world space
    // is screen space: pixels, origin bottom-left.
    std::array<Vec3, 4> GetWorldCorners();
    // Smallest screen rectangle holding the corners.
    Rect ScreenRect();
    Vec2 ScreenCenter();
    // Whether a screen point falls inside the rectangle (rotation and scale included).
    bool ContainsScreenPoint(Vec2 screenPoint);

    // Brings this element's anchored and local positions into agreement (see above).
    void Sync();
    // Sync for every ancestor from the root down, then for this element.
    void SyncWithParents();
    // Sync for every rectangle of a hierarchy, parents before children.
    static void SyncHierarchy(Transform& root);

    // Engine use, for layout only when something changed: remembers what a layout pass reads of
    // this one (its fields, its Transform, its place in the hierarchy, its children, its visibility).
    void RememberLayoutInputs();
    // Appends to `changed` every rectangle whose remembered inputs differ from what they are now (or
    // that no pass has taken in yet). Its Transform tells of changes to the Transform, its children
    // and its object's activation; only the rectangle's own fields (which anyone may write) are
    // compared every frame, beside what was remembered of them, and only while it is shown: the
    // fields of a hidden one are compared when it is shown again.
    static void CollectLayoutInputChanges(std::vector<RectTransform*>& changed);
    // Whether, since the last layout pass took this one in, only its Transform's placement changed
    // (moved, turned or scaled under the same parent): nothing any rectangle's layout depends on.
    bool OnlyPlacementChangedSinceLaidOut() const;
    // While set, a Transform moved by Sync counts as unchanged: the layout pass that moved it would
    // move it there again.
    static void SetInLayoutPass(bool inPass);

    // Engine use, for layout walks that already know the parent's rectangle (what rect(),
    // SetAnchoredPosition and SetSizeWithCurrentAnchors would work out again from the root):
    // rect() for the parent's size, SetAnchoredPosition and SetSizeWithCurrentAnchors within the
    // parent's rectangle. A parent without a RectTransform counts as an empty rectangle.
    Rect RectWithin(Vec2 parentSize) const;
    void SetAnchoredPositionWithin(const Rect& parent, Vec2 position);
    void SetSizeWithin(Vec2 parentSize, RectAxis axis, float size);

  private:
    // The parent is not among them: re-parenting always bumps the Transform's version.
    struct LayoutInputs {
        Vec2 anchorMin, anchorMax, pivot, sizeDelta;
        uint64_t version = 0;
        uint64_t childrenVersion = 0;
        bool active = false;
        // Bit for bit, without a branch per field: the scan asks it of every rectangle every frame.
        bool operator==(const LayoutInputs&) const;
    };
    // What the last layout pass took in of one rectangle, kept in the registry beside the others.
    struct LayoutWatch;
    // One per rectangle in existence, at the rectangle's registry slot.
    static std::vector<LayoutWatch>& Watches();
    static LayoutInputs CurrentLayoutInputs(LayoutWatch& watch);
    LayoutWatch* watch() const;
    // Starts listening to the Transform the watch's object has (when no other rectangle does).
    static void Listen(LayoutWatch& watch);
    void TransformChanged() override;

    // The anchors' reference point in the parent's local space (where anchoredPosition 0 puts the pivot).
    Vec2 AnchorReference() const;
    // AnchorReference() for a known parent rectangle.
    Vec2 AnchorWithin(const Rect& parent) const;
    // Sync with the anchors' reference point already known.
    void SyncAt(Vec2 ref);
    void SetAnchoredPositionAt(Vec2 ref, Vec2 position);
    // SyncWithParents in one walk up the hierarchy; returns rect().
    Rect SyncFromRoot();
    // SyncHierarchy below its root, with the parent's rectangle (none when it has no RectTransform).
    static void SyncBelow(Transform& node, const Rect* parent);

    // The parent's rectangle as last looked up, kept while the parent and its component list stay
    // the same: rect() asks for it at every level up to the root.
    mutable const Transform* _parentSeen = nullptr;
    mutable uint64_t _parentStamp = 0;
    mutable RectTransform* _parentFound = nullptr;

    Vec2 _anchoredPosition{};
    uint64_t _syncedVersion = 0;
    Vec3 _syncedLocal{};
    const Transform* _syncedParent = nullptr;
    bool _synced = false;
    size_t _registrySlot = 0;
};

}  // namespace engine
