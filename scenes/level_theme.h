// The look a group of levels shares: the water's colour (fog, the gradient behind everything and
// the ambient light), the sea floor's colour, the mix of rocks, weeds and corals on the sea bed, and
// the variation of the background music. Themes are kept in assets/levels/themes.json by name, and a
// level file names its theme:
//
//   "shallows": {"waterTop": [0.1, 0.55, 0.7], "waterBottom": [0.01, 0.12, 0.25],
//                "fog": [0.05, 0.32, 0.45], "ambient": [0.35, 0.45, 0.55],
//                "floor": [0.8, 0.72, 0.52], "mix": {"rock": 1, "seaweed": 1, "coral": 1},
//                "music": "shallows"}
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/math/vec.h"

namespace scenes {

struct LevelTheme {
    std::string name;
    engine::Rgba waterTop{0.10f, 0.55f, 0.70f, 1.0f};
    engine::Rgba waterBottom{0.01f, 0.12f, 0.25f, 1.0f};
    engine::Rgba fog{0.05f, 0.32f, 0.45f, 1.0f};
    engine::Rgba ambient{0.35f, 0.45f, 0.55f, 1.0f};
    engine::Rgba floor{0.80f, 0.72f, 0.52f, 1.0f};
    // Shares of the sea-bed dressing, in this order: rocks, weeds, corals.
    float mix[3] = {1.0f, 1.0f, 1.0f};
    // The music's variation for this theme (the music picks its arrangement by it).
    std::string music;
};

class LevelThemeLoader {
  public:
    // The theme `name` from `file`; an empty name is the default look. A missing file, theme or
    // field is a LevelLayoutError naming the file and the field.
    static LevelTheme Load(const std::filesystem::path& file, std::string_view name);
    static LevelTheme Parse(std::string_view text, const std::string& sourceName, std::string_view name);
    static std::filesystem::path DefaultPath();
};

// Sets the process's render settings (water and fog) to the theme's: each level scene sets them as
// it is built.
void ApplyThemeWater(const LevelTheme& theme);

}  // namespace scenes
