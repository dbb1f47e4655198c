// A sample of a path: a position and the path's direction there. The direction is fixed when the
// sample is made; the position may be moved by its holder.
#pragma once

#include "platform/math/vec.h"

class EvalPoint {
  public:
    constexpr EvalPoint() = default;
    constexpr EvalPoint(engine::Vec3 point, engine::Vec3 tangent) : Point(point), _tangent(tangent) {}

    constexpr engine::Vec3 Tangent() const { return _tangent; }

    constexpr bool operator==(const EvalPoint&) const = default;

    engine::Vec3 Point;

  private:
    engine::Vec3 _tangent;
};
