// Samples a polyline by arc length. A position along the path is a fraction t of its length:
// 0 at the first point, 1 at the last. Lookups scan from the first entry on every call (paths
// hold tens of points) and never allocate. Sampling a table that holds no points throws
// std::out_of_range.
#pragma once

#include <span>
#include <vector>

#include "kit/math/eval_point.h"
#include "platform/math/vec.h"

class InterpolationTable {
  public:
    InterpolationTable() = default;

    // The table's own list of points.
    std::vector<engine::Vec3>& Points() { return _points; }
    const std::vector<engine::Vec3>& Points() const { return _points; }
    float Length() const { return _length; }

    // Rebuilds the table from the points. An empty list throws std::out_of_range and leaves the
    // table unusable until it is refilled.
    void InitializePoints(std::span<const engine::Vec3> points);

    // Position and direction at fraction t of the length. Below 0 gives the first point and
    // tangent; at or beyond the end the last point with the zero tangent.
    EvalPoint Evaluate(float t) const;
    // The closest position on the path to a world point, with its fraction t.
    EvalPoint Evaluate(engine::Vec3 point, float& t) const;
    EvalPoint Evaluate(engine::Vec3 point) const;
    // Only the fraction of the closest position.
    float GetEvaluation(engine::Vec3 point) const;

    // Records the fractions of the interior points as turn marks, read in pairs (begin, end).
    void CalculateTurns();
    // False when time lies strictly inside some (begin - awayDelta, end + awayDelta). An odd
    // number of turn marks throws std::out_of_range when the unpaired one is reached.
    bool IsPointAwayFromTurn(float time, float awayDelta) const;

  private:
    void Reset();
    // The closest segment (or last point) to point, and the parameter s on that segment.
    int GetClosestIndex(engine::Vec3 point, float& s) const;
    void RequirePoints(const char* operation) const;

    float _length = 0.0f;
    std::vector<float> _distances;            // entry i: length of segment (i - 1, i); entry 0 is 0
    std::vector<float> _cumulativeDistances;  // entry i: arc length from the first point to point i
    std::vector<float> _turnsTime;
    std::vector<engine::Vec3> _points;
    std::vector<engine::Vec3> _tangents;  // entry i: unit direction from point i to i + 1; last is zero
};
