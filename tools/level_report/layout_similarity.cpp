/*
 * Turns each layout into a sorted set of integer cells and compares the sets at each allowed
 * slide. Only the second layout is moved, but as the slide runs equally far both ways, swapping
 * the arguments gives the same score. MostAlikeOf relies on that to compare each pair once and
 * credit both.
 */
#include "tools/level_report/layout_similarity.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace level_report {

namespace {

constexpr float kBand = 0.8f;
constexpr int kMostSlide = 4;

// A cell as one number: slot, band and what stands there.
std::vector<int64_t> Cells(const scenes::LevelLayout& layout, int slide) {
    std::vector<int64_t> cells;
    auto add = [&](const scenes::SlotPlace& p, int what) {
        // Floor keeps bands equally wide across zero, and the 100 keeps usual ones positive: x =
        // -0.9 gives -2, then 98.
        const int64_t band = static_cast<int64_t>(std::floor(p.x / kBand)) + 100;
        // Slot 3, band 98 and kind 12 pack into 309812.
        cells.push_back((static_cast<int64_t>(p.slot + slide) * 1000 + band) * 100 + what);
    };
    for (const auto& f : layout.fish) add(f.place, static_cast<int>(f.kind));
    for (const auto& g : layout.gates) add(g.place, 10 + static_cast<int>(g.kind));
    for (const auto& p : layout.pickups) add(p.place, 20 + static_cast<int>(p.kind));
    std::sort(cells.begin(), cells.end());
    // Set intersection needs sorted input, and duplicates within a cell count once.
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}

}  // namespace

float LayoutSimilarity(const scenes::LevelLayout& a, const scenes::LevelLayout& b) {
    const std::vector<int64_t> cellsA = Cells(a, 0);
    float best = 0.0f;
    for (int slide = -kMostSlide; slide <= kMostSlide; ++slide) {
        const std::vector<int64_t> cellsB = Cells(b, slide);
        std::vector<int64_t> shared;
        std::set_intersection(cellsA.begin(), cellsA.end(), cellsB.begin(), cellsB.end(),
                              std::back_inserter(shared));
        const size_t all = cellsA.size() + cellsB.size() - shared.size();
        // Two empty layouts score 0.
        if (all > 0) best = std::max(best, static_cast<float>(shared.size()) / static_cast<float>(all));
    }
    return best;
}

std::vector<MostAlike> MostAlikeOf(const std::vector<scenes::LevelLayout>& layouts) {
    std::vector<MostAlike> out(layouts.size(), MostAlike{-1, 0.0f});
    for (size_t i = 0; i < layouts.size(); ++i)
        for (size_t j = i + 1; j < layouts.size(); ++j) {
            const float s = LayoutSimilarity(layouts[i], layouts[j]);
            // The -1 lets the first comparison in even at similarity 0; ties keep the earlier one.
            if (out[i].other < 0 || s > out[i].similarity) out[i] = {static_cast<int>(j), s};
            if (out[j].other < 0 || s > out[j].similarity) out[j] = {static_cast<int>(i), s};
        }
    return out;
}

}  // namespace level_report
