// The difficulty curve as a picture: the win rate of each player (the player model at each skill,
// and the autoplay bot) over the levels, one line each, with the level lengths as bars behind, axes,
// a legend and labels, written as a PNG.
#pragma once

#include <string>
#include <vector>

namespace level_report {

struct ChartSeries {
    std::string name;
    unsigned rgb = 0xffffff;
    std::vector<float> values;  // one per level, 0..1
};

struct ChartData {
    std::vector<int> levels;     // level numbers along the x axis
    std::vector<float> seconds;  // each level's length, drawn as bars on their own scale
    std::vector<ChartSeries> series;
};

// Writes the chart to `path`; false with `error` set when the font or the file fails.
bool WriteDifficultyChart(const ChartData& data, const std::string& path, std::string& error);

}  // namespace level_report
