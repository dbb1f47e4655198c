#include "render/screen_hull.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float Cross(float ox, float oy, float ax, float ay, float bx, float by) {
    return (ax - ox) * (by - oy) - (ay - oy) * (bx - ox);
}
}  // namespace

void ScreenHull::Set(const float* x, const float* y, int count) {
    count = std::clamp(count, 0, kMostPoints);
    int order[kMostPoints];
    for (int i = 0; i < count; ++i) order[i] = i;
    std::sort(order, order + count, [&](int a, int b) { return x[a] != x[b] ? x[a] < x[b] : y[a] < y[b]; });
    // Monotone chain: the lower hull left to right, then the upper one back.
    float hx[2 * kMostPoints], hy[2 * kMostPoints];
    int n = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const int start = n;
        for (int k = 0; k < count; ++k) {
            const int i = order[pass == 0 ? k : count - 1 - k];
            while (n >= start + 2 && Cross(hx[n - 2], hy[n - 2], hx[n - 1], hy[n - 1], x[i], y[i]) <= 0.0f)
                --n;
            hx[n] = x[i];
            hy[n] = y[i];
            ++n;
        }
        --n;  // the last point of a chain starts the other
    }
    _count = n >= 3 ? std::min(n, kMostPoints) : 0;
    for (int i = 0; i < _count; ++i) {
        _x[i] = hx[i];
        _y[i] = hy[i];
    }
}

bool ScreenHull::SeparatedByOwnEdge(const ScreenHull& other, float gap) const {
    for (int i = 0; i < _count; ++i) {
        const int j = (i + 1) % _count;
        const float ex = _x[j] - _x[i], ey = _y[j] - _y[i];
        const float length = std::sqrt(ex * ex + ey * ey);
        if (length <= 0.0f) continue;
        // The outward normal of a counter-clockwise edge; every corner of `other` beyond it by gap.
        const float nx = ey / length, ny = -ex / length;
        bool apart = true;
        for (int k = 0; k < other._count && apart; ++k)
            apart = (other._x[k] - _x[i]) * nx + (other._y[k] - _y[i]) * ny > gap;
        if (apart) return true;
    }
    return false;
}

bool ScreenHull::Overlaps(const ScreenHull& other, float margin) const {
    if (_count < 3 || other._count < 3) return true;
    // Convex outlines apart have an edge of one of them between them.
    return !SeparatedByOwnEdge(other, 2.0f * margin) && !other.SeparatedByOwnEdge(*this, 2.0f * margin);
}

}  // namespace engine
