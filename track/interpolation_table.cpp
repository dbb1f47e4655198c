/*
 * Turns a list of points into running arc lengths and unit directions, then answers queries in
 * both directions: from a length fraction to a position, and from a world point to its nearest
 * fraction. InitializePoints must fill the lists first, as the samplers index them in parallel.
 * The world-point queries share one nearest-segment search, and the turn marks are built on top of
 * it.
 */
#include "track/interpolation_table.h"

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/math/mathf.h"

using engine::Vec3;

void InterpolationTable::Reset() {
    _distances.clear();
    _cumulativeDistances.clear();
    _turnsTime.clear();
    _points.clear();
    _tangents.clear();
}

void InterpolationTable::InitializePoints(std::span<const Vec3> points) {
    // Refilling the table from its own Points() must not read the list it is clearing.
    std::vector<Vec3> copy;
    // std::less gives a total order even for pointers into unrelated arrays, where the built-in <
    // promises none.
    std::less<const Vec3*> before;
    const Vec3* own = _points.data();
    if (!points.empty() && !before(points.data(), own) && before(points.data(), own + _points.size())) {
        copy.assign(points.begin(), points.end());
        points = copy;
    }

    Reset();
    _points.assign(points.begin(), points.end());
    _distances.push_back(0.0f);
    _cumulativeDistances.push_back(0.0f);
    if (_points.empty())
        throw std::out_of_range("InterpolationTable::InitializePoints: the point list is empty");

    size_t n = _points.size();
    float sum = 0.0f;
    // Points (0,0,0), (3,0,0), (3,4,0) give distances 0, 3, 4, running sums 0, 3, 7 and length 7.
    for (size_t i = 1; i < n; ++i) {
        _tangents.push_back((_points[i] - _points[i - 1]).Normalized());
        float d = (_points[i - 1] - _points[i]).Magnitude();
        _distances.push_back(d);
        sum += d;
        _cumulativeDistances.push_back(sum);
    }
    // The last point has no segment after it; this zero entry keeps _tangents as long as _points,
    // so index + 1 stays valid for the last segment.
    _tangents.push_back((_points[n - 1] - _points[n - 1]).Normalized());
    _length = sum;
}

void InterpolationTable::RequirePoints(const char* operation) const {
    // Points() hands out a mutable list, so comparing sizes also catches points added or removed
    // without a rebuild.
    if (_points.empty() || _tangents.size() != _points.size()) {
        throw std::out_of_range(std::string("InterpolationTable::") + operation +
                                ": the table holds no points");
    }
}

EvalPoint InterpolationTable::Evaluate(float t) const {
    RequirePoints("Evaluate");
    const int n = static_cast<int>(_points.size());
    const float target = _length * t;

    // Finds the last point at or before the target. The <= steps past repeated points, so the
    // segment divided by below has a length above zero. With sums 0, 3, 7 and t = 0.5, the target
    // 3.5 stops at i = 1, u = 0.5 / 4 = 0.125.
    int i = -1;
    while (i + 1 < n && _cumulativeDistances[i + 1] <= target) ++i;

    if (i == -1) return {_points[0], _tangents[0]};
    if (i == n - 1) return {_points[n - 1], _tangents[n - 1]};

    float u = (target - _cumulativeDistances[i]) / _distances[i + 1];
    return {_points[i] * (1.0f - u) + _points[i + 1] * u, _tangents[i]};
}

int InterpolationTable::GetClosestIndex(Vec3 point, float& s) const {
    RequirePoints("GetClosestIndex");
    const int n = static_cast<int>(_points.size());
    s = 0.0f;
    float best = engine::mathf::kMaxFloat;
    int index = 0;
    for (int d = 0; d < n - 1; ++d) {
        Vec3 a = _points[d];
        Vec3 e = _points[d + 1] - a;
        // Repeated points make this 0 / 0, a NaN that fails both range checks, leaving the
        // start-point test to handle them.
        float h = engine::Dot(point - a, e) / engine::Dot(e, e);
        if (h >= 0.0f && h <= 1.0f) {
            Vec3 q = a + e * h;
            float dq = (point - q).SqrMagnitude();
            if (dq < best) {
                best = dq;
                index = d;
                s = h;
            }
        }
        // Covers corners, where the projections onto both neighbouring segments can fall outside
        // them. The strict < keeps the earlier index on a tie.
        float da = (point - a).SqrMagnitude();
        if (da < best) {
            best = da;
            index = d;
            // The segment's own start point is the closest position: s must not keep the
            // parameter of a projection onto an earlier segment.
            s = 0.0f;
        }
    }
    // s may still belong to an earlier segment here, so callers must ignore it when the index is n
    // - 1.
    if ((point - _points[n - 1]).SqrMagnitude() < best) index = n - 1;
    return index;
}

EvalPoint InterpolationTable::Evaluate(Vec3 point, float& t) const {
    float s = 0.0f;
    const int index = GetClosestIndex(point, s);
    const int n = static_cast<int>(_points.size());
    if (index >= n - 1) {
        t = 1.0f;
        return {_points[n - 1], _tangents[n - 1]};
    }
    // On the 3 and 4 long segments above, point (5,1,0) projects onto the second at s = 0.25, so t
    // = (3 + 0.25 * 4) / 7, about 0.571. The returned direction is a blend, not a unit vector in
    // general.
    t = (_cumulativeDistances[index] + s * _distances[index + 1]) / _length;
    return {_points[index] * (1.0f - s) + _points[index + 1] * s,
            _tangents[index] * (1.0f - s) + _tangents[index + 1] * s};
}

EvalPoint InterpolationTable::Evaluate(Vec3 point) const {
    float t = 0.0f;
    return Evaluate(point, t);
}

float InterpolationTable::GetEvaluation(Vec3 point) const {
    float s = 0.0f;
    const int index = GetClosestIndex(point, s);
    const int n = static_cast<int>(_points.size());
    // The last point has no following entry in _distances; a zero length also cancels the leftover
    // s.
    float segment = index < n - 1 ? _distances[index + 1] : 0.0f;
    return (_cumulativeDistances[index] + s * segment) / _length;
}

// Must follow InitializePoints, which clears the marks. Four points give two marks, one complete
// pair; fewer than three give none.
void InterpolationTable::CalculateTurns() {
    _turnsTime.clear();
    for (size_t i = 1; i + 1 < _points.size(); ++i) _turnsTime.push_back(GetEvaluation(_points[i]));
}

bool InterpolationTable::IsPointAwayFromTurn(float time, float awayDelta) const {
    for (size_t k = 0; 2 * k < _turnsTime.size(); ++k) {
        if (2 * k + 1 >= _turnsTime.size()) {
            throw std::out_of_range("InterpolationTable::IsPointAwayFromTurn: turn mark " +
                                    std::to_string(2 * k) + " has no end mark");
        }
        // Marks 0.25 and 0.5 with a delta of 0.125 block times between 0.125 and 0.625, while
        // those two limits themselves count as away.
        if (time > _turnsTime[2 * k] - awayDelta && time < _turnsTime[2 * k + 1] + awayDelta) return false;
    }
    return true;
}
