// The convex outline on screen (pixels) of a few projected points: where a see-through object may
// cover. Two outlines that stay apart mean the objects share no pixel, so their drawing order does
// not matter; it is a much closer test than their bounding rectangles for thin, slanted things such
// as shadows flat on the ground.
#pragma once

namespace engine {

class ScreenHull {
  public:
    static constexpr int kMostPoints = 8;

    // The hull of `count` (at most kMostPoints) points; fewer than three distinct corners make an
    // outline that overlaps everything.
    void Set(const float* x, const float* y, int count);
    // Whether the outlines, each grown by `margin` pixels, may share a point.
    bool Overlaps(const ScreenHull& other, float margin) const;
    int corners() const { return _count; }

  private:
    // Whether an edge of this outline has `other` wholly on its far side, `gap` pixels away.
    bool SeparatedByOwnEdge(const ScreenHull& other, float gap) const;

    float _x[kMostPoints] = {}, _y[kMostPoints] = {};
    int _count = 0;  // corners in counter-clockwise order
};

}  // namespace engine
