/*
 * Paints the whole chart into an in-memory RGB raster and encodes it as a PNG in one last step, so
 * a failure before that leaves no file behind. WriteDifficultyChart turns a level's index into a
 * column centre and a share from 0 to 1 into a height, and both scales use that same height
 * mapping. It paints from back to front, first the bars, then the grid and labels, then the
 * series, because later paint simply replaces what lies under it. Shapes and text all come down to
 * single clipped pixels.
 */
#include "tools/level_report/difficulty_chart.h"

#include <stb_easy_font.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace level_report {

namespace {

constexpr int kWidth = 1400, kHeight = 720;
// These margins leave a plot of 1220 by 570 pixels. The bottom one has to hold the level numbers,
// the legend and the axis caption.
constexpr int kLeft = 90, kRight = 90, kTop = 70, kBottom = 80;

// Three bytes per pixel, rows from the top down without padding, white at first. Colours are given
// as 0xRRGGBB and y grows downwards.
class Canvas {
  public:
    Canvas() : _pixels(static_cast<size_t>(kWidth) * kHeight * 3, 255) {}

    void Dot(int x, int y, unsigned rgb) {
        // The other drawing methods do no bounds checks of their own and rely on this clipping.
        // Without it, a label that runs over the edge would write outside the vector.
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
        uint8_t* p = &_pixels[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 3];
        p[0] = static_cast<uint8_t>(rgb >> 16), p[1] = static_cast<uint8_t>(rgb >> 8),
        p[2] = static_cast<uint8_t>(rgb);
    }
    // Both corners are included and may come in either order, so equal corners paint one pixel.
    void Fill(int x0, int y0, int x1, int y1, unsigned rgb) {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) Dot(x, y, rgb);
    }
    // A line `thick` pixels wide.
    void Line(float x0, float y0, float x1, float y1, unsigned rgb, int thick = 1) {
        // One step more than the longer axis has pixels, so samples lie less than a pixel apart
        // and leave no gaps. The extra one also keeps a line of zero length from dividing by zero.
        const int steps = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
            const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
            // Stamps a square at each sample: thickness 3 covers x-1 to x+1, thickness 2 covers
            // x-1 to x.
            Fill(x - thick / 2, y - thick / 2, x + (thick - 1) / 2, y + (thick - 1) / 2, rgb);
        }
    }
    // Text in the built-in pixel font, `scale` times its size, its top left at (x, y).
    void Text(int x, int y, const std::string& text, unsigned rgb, int scale = 2) {
        // Static because it is too large to put on the stack for each label; every call overwrites
        // it.
        static char buffer[99999];
        const int quads =
            stb_easy_font_print(0, 0, const_cast<char*>(text.c_str()), nullptr, buffer, sizeof buffer);
        const float* v = reinterpret_cast<const float*>(buffer);
        for (int q = 0; q < quads; ++q) {
            const float* quad = v + q * 16;  // four vertices of x, y, z and a colour word
            const int qx0 = static_cast<int>(quad[0]), qy0 = static_cast<int>(quad[1]);
            // The third vertex starts at float 8 and is the corner opposite the first, so these
            // two are enough to give the rectangle.
            const int qx1 = static_cast<int>(quad[8]), qy1 = static_cast<int>(quad[9]);
            // The -1 is there because Fill includes its end: one font unit at scale 2 covers x and
            // x+1, not three pixels.
            Fill(x + qx0 * scale, y + qy0 * scale, x + qx1 * scale - 1, y + qy1 * scale - 1, rgb);
        }
    }
    static int TextWidth(const std::string& text, int scale = 2) {
        return stb_easy_font_width(const_cast<char*>(text.c_str())) * scale;
    }
    bool Save(const std::string& path) const {
        return stbi_write_png(path.c_str(), kWidth, kHeight, 3, _pixels.data(), kWidth * 3) != 0;
    }

  private:
    std::vector<uint8_t> _pixels;
};

}  // namespace

bool WriteDifficultyChart(const ChartData& data, const std::string& path, std::string& error) {
    Canvas c;
    const int plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    const size_t n = data.levels.size();
    // Has to come before the column width, which divides by n.
    if (n == 0) {
        error = "no levels to chart";
        return false;
    }
    const float column = static_cast<float>(plotW) / static_cast<float>(n);
    // The middle of the column. With 30 levels a column is about 40.7 pixels wide, so the first
    // level sits near x = 110.
    auto xOf = [&](size_t i) { return static_cast<float>(kLeft) + column * (static_cast<float>(i) + 0.5f); };
    auto yOf = [&](float share) {
        return static_cast<float>(kTop + plotH) - share * static_cast<float>(plotH);
    };

    // Level lengths as pale bars, on the right-hand scale.
    float longest = 60.0f;
    // Starting from 60 keeps the divisor above zero and the scale steady for short levels: a level
    // of 30 s then fills half the height.
    for (float s : data.seconds) longest = std::max(longest, s);
    for (size_t i = 0; i < data.seconds.size() && i < n; ++i) {
        const int x = static_cast<int>(xOf(i));
        const int half = std::max(2, static_cast<int>(column * 0.3f));
        c.Fill(x - half, static_cast<int>(yOf(data.seconds[i] / longest)), x + half, kTop + plotH, 0xdde8f0);
    }
    // Grid, axes and their labels.
    for (int pct = 0; pct <= 100; pct += 20) {
        const int y = static_cast<int>(yOf(static_cast<float>(pct) / 100.0f));
        c.Line(kLeft, y, kLeft + plotW, y, pct == 0 ? 0x404040 : 0xc8c8c8);
        const std::string label = std::to_string(pct) + "%";
        c.Text(kLeft - 10 - Canvas::TextWidth(label), y - 6, label, 0x303030);
        // The same gridline read on the seconds scale: with a longest level of 80 s, the 20% line
        // says 16 s.
        const std::string secs = std::to_string(static_cast<int>(std::lround(longest * pct / 100.0f))) + " s";
        c.Text(kLeft + plotW + 10, y - 6, secs, 0x8090a0);
    }
    c.Line(kLeft, kTop, kLeft, kTop + plotH, 0x404040);
    for (size_t i = 0; i < n; ++i) {
        const std::string label = std::to_string(data.levels[i]);
        c.Text(static_cast<int>(xOf(i)) - Canvas::TextWidth(label) / 2, kTop + plotH + 10, label, 0x303030);
    }
    c.Text(kLeft + plotW / 2 - 30, kHeight - 35, "level", 0x303030);
    c.Text(kLeft, 20, "Win rate per level over seeds (lines) and level length (bars, right scale)", 0x202020,
           3);

    // A line and dots per series, and its legend entry.
    int legendX = kLeft + 10;
    for (const ChartSeries& s : data.series) {
        for (size_t i = 0; i < s.values.size() && i < n; ++i) {
            const float x = xOf(i), y = yOf(std::clamp(s.values[i], 0.0f, 1.0f));
            if (i > 0) c.Line(xOf(i - 1), yOf(std::clamp(s.values[i - 1], 0.0f, 1.0f)), x, y, s.rgb, 3);
            c.Fill(static_cast<int>(x) - 4, static_cast<int>(y) - 4, static_cast<int>(x) + 4,
                   static_cast<int>(y) + 4, s.rgb);
        }
        c.Fill(legendX, kTop + plotH + 42, legendX + 24, kTop + plotH + 50, s.rgb);
        c.Text(legendX + 32, kTop + plotH + 39, s.name, 0x202020);
        // The name starts 32 pixels in, after the swatch, so 60 leaves a gap of 28 before the next
        // entry.
        legendX += 60 + Canvas::TextWidth(s.name);
    }
    if (!c.Save(path)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace level_report
