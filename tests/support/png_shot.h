// A screenshot read back from its PNG file, for picture tests: colours by screen position (origin
// bottom-left, as the UI's screen rectangles).
#pragma once

#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "platform/math/vec.h"
#include "platform/ui/rect.h"

struct PngShot {
    std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, stbi_image_free};
    int w = 0, h = 0;

    static PngShot Load(const std::string& path) {
        PngShot s;
        int channels = 0;
        s.data.reset(stbi_load(path.c_str(), &s.w, &s.h, &channels, 3));
        return s;
    }
    // Colour at a screen position, 0..1.
    std::array<float, 3> At(engine::Vec2 screen) const {
        const int x = std::clamp(static_cast<int>(screen.x), 0, w - 1);
        const int y = std::clamp(h - 1 - static_cast<int>(screen.y), 0, h - 1);
        const unsigned char* p = data.get() + (static_cast<size_t>(y) * w + x) * 3;
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }
    // Points of a screen rectangle (every second pixel) whose colour passes `test`, and all of them.
    template <class Test>
    std::pair<int, int> Count(const engine::Rect& r, Test test) const {
        int hits = 0, all = 0;
        for (float y = r.yMin(); y < r.yMax(); y += 2.0f)
            for (float x = r.xMin(); x < r.xMax(); x += 2.0f, ++all) hits += test(At({x, y}));
        return {hits, all};
    }
};
