// The tuning data shared by the track generator, the racers, the camera and the input layer.
// Values only: the designer's numbers live in assets/game_config.json (read by GameConfigLoader).
// Distances are world units along the track; racers turn them into path fractions by dividing
// by the path's length.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/math/value_range.h"
#include "platform/math/vec.h"

// The track's fixed shape, which the tuning is checked against: a platform and a connector are this
// wide at scale 1 (the scenes build them so).
inline constexpr float kTrackPlatformWidth = 6.0f;
inline constexpr float kTrackConnectorWidth = 2.0f;

class GameConfig {
  public:
    // Camera rig.
    float CameraMovementSpeed = 0.0f;  // per-step follow fraction is min(1, value x fixed step)
    float CameraRotationSpeed = 0.0f;
    float CameraRootMultiplierOnScale = 0.0f;
    float CameraRootMultiplierInVoxelState = 0.0f;
    float CameraTransitionTimeInVoxelState = 0.0f;
    float CameraTransitionTimeInSolidState = 0.0f;

    // Jet pack flame.
    float JetPackParticlesLengthMultiplier = 0.0f;
    float JetPackMinFuelToAnimate = 0.0f;
    engine::Rgba JetPackParticlesStartColor;
    engine::Rgba JetPackParticlesEndColor;

    // Track length per scene, indexed by build index.
    std::vector<float> PlatformLengths;

    // Computer racers.
    ValueRange NpcSpawnGap;
    ValueRange NpcDragRange;
    int32_t NpcToSpawn = 0;  // kept in the asset; the spawner takes its count as an argument
    ValueRange NpcNormalDistancePerSecondRange;
    ValueRange NpcMaxDistancePerSecondRange;
    ValueRange NpcMinDistancePerSecondRange;
    float NpcHurdleRaycastDistance = 0.0f;
    float NpcHurdleRaycastDelay = 0.0f;
    float NpcDragTime = 0.0f;
    float NpcBehaviourDelay = 0.0f;
    float NpcResumeBehaviourWait = 0.0f;
    float NpcConversionToVoxelProb = 0.0f;
    float NpcDistanceFromPlayerToDie = 0.0f;
    float NpcMaxDistanceFromPlayer = 0.0f;
    float NpcMinDistanceFromPlayer = 0.0f;
    float NpcBoostProbToCatchUpPlayer = 0.0f;
    uint32_t NpcHurdleLayerMask = 0;  // one bit per physics layer
    std::vector<engine::Rgba> NpcColors;

    // Track layout.
    float SinglePlatformLength = 0.0f;
    int32_t MinMidPlatformsToSpawn = 0;  // inclusive
    int32_t MaxMidPlatformsToSpawn = 0;  // exclusive
    ValueRange GapInPlatformRange;       // centre of a run's end platform to the next start platform
    ValueRange ConnectorXRange;
    float DualConnectorProbability = 0.0f;

    // Racers.
    float PlayerDistancePerSecond = 0.0f;
    float PlayerMovementSpeed = 0.0f;
    float PlayerRotationSpeed = 0.0f;
    float PlayerAccelerationSpeed = 0.0f;
    float PlayerInitialAcceleration = 0.0f;
    float PlayerDragSpeed = 0.0f;
    float PlayerMaxDragRotation = 0.0f;
    float PlayerBoostInVoxel = 0.0f;
    float PlayerBoostInitialImpact = 0.0f;
    float PlayerBoostImpactOverSpeed = 0.0f;
    float PlayerDeteriorationRate = 0.0f;
    float PlayerMinFuelToConvert = 0.0f;   // kept in the asset only
    float PlayerInitialFuel = 0.0f;        // kept in the asset only
    float PlayerCollapseStartTime = 0.0f;  // kept in the asset only
    float PlayerFlyHeight = 0.0f;
    ValueRange PlayerRightBounds;
    engine::Rgba PlayerColor;

    // Touch input.
    float InputDragSpeed = 0.5f;       // kept in the asset only
    float InputSwipeThreshold = 1.0f;  // screen pixels along the dominant axis
};
