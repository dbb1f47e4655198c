// What a level puts on its track: fish, gates and pick-ups, each placed on a platform slot (0 is the
// start platform) with a sideways offset and an offset along the track from the slot's centre.
// Read from assets/levels/level_NN.json; a missing or malformed file is an error naming the file and
// the field.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/fish_events/fish_kind.h"
#include "kit/fish_events/modifier_type.h"
#include "scenes/scenery_layout.h"

namespace scenes {

struct SlotPlace {
    int slot = 0;
    float x = 0.0f;
    float z = 0.0f;
};

struct FishPlacement {
    FishKind kind = FishKind::nemo;
    SlotPlace place;
};

enum class GateKind { Upgrade, Degrade };

struct GatePlacement {
    GateKind kind = GateKind::Upgrade;
    SlotPlace place;
};

struct PickupPlacement {
    ModifierType kind = ModifierType::speedUp;
    SlotPlace place;
};

// How the track generator lays out this level's platforms, where it differs from the tuning asset:
// the runs of platforms between gaps, the gaps, and their connectors. Absent fields keep the tuning's.
//
//   "track": {"runs": [2, 5], "gaps": [15, 18], "pairs": 0.3, "connectorX": [-2, 2]}
//
// Runs are counted in middle platforms, the upper end excluded; a run as long as the track lays no gap.
struct TrackShape {
    std::optional<std::pair<int, int>> runs;
    std::optional<std::pair<float, float>> gaps;
    std::optional<float> pairs;  // chance that two connectors bridge a gap
    std::optional<std::pair<float, float>> connectorX;
};

struct LevelLayout {
    std::string name;
    std::vector<FishPlacement> fish;
    std::vector<GatePlacement> gates;
    std::vector<PickupPlacement> pickups;
    SceneryLayout scenery;
    // Computer racers to race against (optional field "rivals", 0 to kMostRivals; 0 when absent).
    int rivals = 0;
    TrackShape track;
    // The look of the level's group of levels, a key of assets/levels/themes.json (optional; the
    // default look when absent).
    std::string theme;
    // The one thing this level teaches that no earlier level showed (a mechanic's name, see
    // level_mechanics.h), and the hint card that says it when the run starts. Both optional.
    std::string introduces;
    std::string hint;
};

inline constexpr int kMostRivals = 15;

class LevelLayoutError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class LevelLayoutLoader {
  public:
    static LevelLayout Load(const std::filesystem::path& file);
    static LevelLayout Parse(std::string_view text, const std::string& sourceName);
    // assets/levels/level_NN.json for a level number from 1.
    static std::filesystem::path PathForLevel(int levelNumber);
};

FishKind FishKindFromName(std::string_view name, bool& ok);
ModifierType ModifierTypeFromName(std::string_view name, bool& ok);

}  // namespace scenes
