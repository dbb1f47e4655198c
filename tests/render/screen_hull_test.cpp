#include "render/screen_hull.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

ScreenHull Hull(const std::vector<std::pair<float, float>>& points) {
    float x[ScreenHull::kMostPoints], y[ScreenHull::kMostPoints];
    for (size_t i = 0; i < points.size(); ++i) {
        x[i] = points[i].first;
        y[i] = points[i].second;
    }
    ScreenHull h;
    h.Set(x, y, static_cast<int>(points.size()));
    return h;
}

}  // namespace

TEST(ScreenHullTest, OutlinesOverlapOnlyWhereTheyMayShareAPixel) {
    const ScreenHull square = Hull({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}});
    struct Case {
        const char* what;
        std::vector<std::pair<float, float>> other;
        float margin;
        bool overlaps;
    };
    const Case cases[] = {
        {"inside", {{2, 2}, {4, 2}, {3, 4}}, 0, true},
        {"crossing an edge", {{8, 4}, {14, 4}, {14, 6}, {8, 6}}, 0, true},
        {"apart to the right", {{12, 0}, {20, 0}, {20, 10}, {12, 10}}, 0, false},
        {"apart but within the margins", {{12, 0}, {20, 0}, {20, 10}, {12, 10}}, 1.5f, true},
        // A thin slanted strip whose bounding box covers the square's corner, the strip itself not.
        {"past the corner, slanted", {{1, 21}, {21, 1}, {22, 2}, {2, 22}}, 0, false},
        {"past the corner, within the margins", {{1, 21}, {21, 1}, {22, 2}, {2, 22}}, 1, true},
        {"touching the corner, slanted", {{0, 20}, {20, 0}, {21, 1}, {1, 21}}, 0, true},
        // The eight corners of a box seen from above, in any order and with repeats.
        {"apart, repeated corners",
         {{30, 30}, {40, 30}, {30, 30}, {40, 40}, {30, 40}, {40, 40}, {35, 35}, {30, 40}},
         0,
         false},
        // Fewer than three distinct corners: nothing is known, so it overlaps everything.
        {"degenerate", {{50, 50}, {60, 60}, {50, 50}}, 0, true},
    };
    for (const Case& c : cases) {
        const ScreenHull other = Hull(c.other);
        EXPECT_EQ(square.Overlaps(other, c.margin), c.overlaps) << c.what;
        EXPECT_EQ(other.Overlaps(square, c.margin), c.overlaps) << c.what << " (the other way round)";
    }
}
