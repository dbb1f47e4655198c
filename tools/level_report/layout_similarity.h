// How alike two level layouts are: each layout is a set of cells, one for every fish, gate and
// pick-up, made of its platform slot, its place across the track (in bands 0.8 units wide) and what
// it is (a fish of each kind, each gate, each pick-up kind). The similarity of two layouts is the
// best Jaccard index of their cell sets (shared cells over all cells) with one slid along the track
// by up to four slots either way: 1 for the same layout anywhere within that slide, 0 for nothing in
// common. A stretch copied from one level into another raises it in proportion to its share.
#pragma once

#include <vector>

#include "scenes/level_layout.h"

namespace level_report {

float LayoutSimilarity(const scenes::LevelLayout& a, const scenes::LevelLayout& b);

struct MostAlike {
    int other = 0;  // index into the layouts, -1 with only one layout
    float similarity = 0.0f;
};
// For every layout, the one most like it.
std::vector<MostAlike> MostAlikeOf(const std::vector<scenes::LevelLayout>& layouts);

}  // namespace level_report
