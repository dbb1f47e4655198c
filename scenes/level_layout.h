// What a level puts on its track: fish, gates and pick-ups, each placed on a platform slot (0 is the
// start platform) with a sideways offset and an offset along the track from the slot's centre.
// Read from assets/levels/level_NN.json; a missing or malformed file is an error naming the file and
// the field.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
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

struct LevelLayout {
    std::string name;
    std::vector<FishPlacement> fish;
    std::vector<GatePlacement> gates;
    std::vector<PickupPlacement> pickups;
    SceneryLayout scenery;
    // Computer racers to race against (optional field "rivals", 0 to kMostRivals; 0 when absent).
    int rivals = 0;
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
