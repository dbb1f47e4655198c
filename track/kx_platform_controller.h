// Lays out a level's track when the level loads: a straight row of platform slots along the
// world's forward axis, grouped into runs (a start platform, middle platforms, an end platform)
// separated by gaps that one or two connector pieces bridge, then a final platform at the end
// of the path. The path (the centre line the racers follow) is published on the racing hub.
//
// Pieces come from one pool per kind and are placed at their centre, relative to their pool's
// container (which sits at local zero under _poolContainer); only the final platform is placed
// in world space. Piece templates are expected to be one slot (SinglePlatformLength) long at
// scale 1, and a connector 1 long so that its depth scale is its length.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "kit/events/kx_platform_data.h"
#include "kit/pool/pool.h"
#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/math/vec.h"
#include "track/interpolation_table.h"

class GameConfig;

class KxPlatformController : public engine::Component {
  public:
    // Platform ids, also the keys of the pools.
    static constexpr int kStartPlatform = 0;
    static constexpr int kEndPlatform = 1;
    static constexpr int kMidPlatform = 2;
    static constexpr int kConnector = 3;

    using PiecePool = Kelvo::ResourcePool::Pool<engine::GameObject>;

    // Scene wiring.
    std::shared_ptr<GameConfig> _configs;
    engine::Ref<engine::GameObject> _finalPlatform;
    engine::PrefabRef _startPlatform;
    engine::PrefabRef _endPlatform;
    engine::PrefabRef _midPlatform;
    engine::PrefabRef _connectors;
    engine::Ref<engine::GameObject> _poolContainer;

    // Creates the four pools (ids 0 to 3) and their idle stock.
    void Initialize();
    // With generateNewLevel: lays out a track of levelLength, places the final platform and
    // publishes the path. Otherwise nothing.
    void LoadGame(bool generateNewLevel, float levelLength);
    // Every piece goes back to its pool, deactivated; idle stock is trimmed to each pool's cap.
    void UnloadGame();

    // The pool of a platform id (for inspection; throws std::out_of_range before Initialize).
    const PiecePool& PoolOf(int platformId) const { return *_platformPools.at(platformId); }

  private:
    KxPlatformData SpawnPlatforms(float levelLength);
    // Draws a gap after the end platform centred at currentPoint, bridges it, returns the gap.
    float AddConnector(const float& currentPoint);
    void SpawnPlatform(int platformId, engine::Vec3 position, engine::Vec3 size);
    void SpawnFinalPlatform(const KxPlatformData& pathData);

    // The path being generated; the published record shares this very list.
    std::shared_ptr<std::vector<engine::Vec2>> _points = std::make_shared<std::vector<engine::Vec2>>();
    std::map<int, std::unique_ptr<PiecePool>> _platformPools;
    InterpolationTable _interpolationTable;
};
