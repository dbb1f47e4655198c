/*
 * Works out which named mechanics a level contains from its layout and the track tuning.
 * MechanicsOf collects each name once, taking a track value from the level where it is set and
 * from the tuning otherwise, then sorts the names by their position in AllMechanics.
 */
#include "scenes/level_mechanics.h"

#include <algorithm>
#include <cmath>

#include "config/game_config.h"

namespace scenes {

namespace {

// These strings must match the names in AllMechanics, since the sort looks them up there.
const char* PickupName(ModifierType type) {
    switch (type) {
        case ModifierType::freezScreen:
            return "freezScreen";
        case ModifierType::invertControls:
            return "invertControls";
        case ModifierType::deformer:
            return "deformer";
        case ModifierType::speedUp:
            return "speedUp";
        case ModifierType::sheild:
            return "sheild";
        case ModifierType::sizedUp:
            return "sizedUp";
    }
    return "?";
}

// Three or more larger fish at one place along the track, side by side.
bool HasWall(const LevelLayout& layout) {
    for (const FishPlacement& f : layout.fish) {
        if (f.kind == FishKind::nemo) continue;
        // f counts itself, so 3 means two others beside it. The distance is measured from f: fish
        // at z 0, 0.9 and 1.8 form a wall because the middle one is within 1 of both.
        int beside = 0;
        for (const FishPlacement& g : layout.fish)
            if (g.kind != FishKind::nemo && g.place.slot == f.place.slot &&
                std::fabs(g.place.z - f.place.z) <= 1.0f)
                ++beside;
        if (beside >= 3) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> AllMechanics() {
    return {"eat",   "bigger",  "gaps",        "upgrade",        "degrade",  "pairs", "speedUp",
            "walls", "sizedUp", "freezScreen", "invertControls", "deformer", "sheild"};
}

std::vector<std::string> MechanicsOf(const LevelLayout& layout, const GameConfig& tuning, int slots) {
    std::vector<std::string> found;
    auto add = [&found](const std::string& name) {
        if (std::find(found.begin(), found.end(), name) == found.end()) found.push_back(name);
    };
    if (std::any_of(layout.fish.begin(), layout.fish.end(), [](auto& f) { return f.kind == FishKind::nemo; }))
        add("eat");
    if (std::any_of(layout.fish.begin(), layout.fish.end(), [](auto& f) { return f.kind != FishKind::nemo; }))
        add("bigger");
    // A drawn run count of m lays m + 1 platforms (a start, m - 1 middle ones and an end) before its gap.
    const int shortestRun = layout.track.runs ? layout.track.runs->first : tuning.MinMidPlatformsToSpawn;
    // A gap needs a slot beyond the shortest run: a run of 4 lays 5 platforms, which makes a gap
    // possible on 6 slots but not on 5.
    const bool gaps = shortestRun + 1 < slots;
    const float pairs = layout.track.pairs ? *layout.track.pairs : tuning.DualConnectorProbability;
    if (gaps) add("gaps");
    for (const GatePlacement& g : layout.gates) add(g.kind == GateKind::Upgrade ? "upgrade" : "degrade");
    // Without gaps there is nothing for a pair to bridge, whatever the chance.
    if (gaps && pairs > 0.0f) add("pairs");
    for (const PickupPlacement& p : layout.pickups) add(PickupName(p.kind));
    if (HasWall(layout)) add("walls");
    // In the season's order.
    const std::vector<std::string> order = AllMechanics();
    std::sort(found.begin(), found.end(), [&order](const std::string& a, const std::string& b) {
        return std::find(order.begin(), order.end(), a) < std::find(order.begin(), order.end(), b);
    });
    return found;
}

}  // namespace scenes
