// The pieces the track generator lays out, and the final platform with its finish.
// A platform piece is one slot long and kPlatformWidth wide at scale 1, its top at y = 0; a connector
// is 1 long so that the depth scale the generator gives it is its length.
#pragma once

#include <memory>

#include "config/game_config.h"
#include "platform/core/objects.h"
#include "scenes/palette.h"

namespace scenes {

inline constexpr float kPlatformWidth = kTrackPlatformWidth;
inline constexpr float kPlatformThickness = 1.0f;
inline constexpr float kConnectorWidth = kTrackConnectorWidth;
inline constexpr float kFinalPlatformLength = 16.0f;

struct TrackTemplates {
    engine::PrefabRef startPlatform;
    engine::PrefabRef midPlatform;
    engine::PrefabRef endPlatform;
    engine::PrefabRef connector;
};

TrackTemplates MakeTrackTemplates(const GameConfig& config, const Palette& palette);

// The final platform: a finish slab whose "Finish" volume completes the level while the fish is in
// it, with a "FinishPoint" ribbon across the finish line that the fish tears on leaving it.
engine::Ref<engine::GameObject> BuildFinalPlatform(const Palette& palette);

}  // namespace scenes
