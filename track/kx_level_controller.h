// Holds the level's current path and its length, and hands them out on the racing hub. It meets
// the track generator only through the hub: the generator publishes a path, this stores it, and
// the racers ask for it. The hub's channels keep every level controller alive for the whole
// process; the first one ever registered answers every query, and every one receives every new
// path, so the answers always describe the newest track.
#pragma once

#include <memory>

#include "kit/events/kx_platform_data.h"

class KxLevelController : public std::enable_shared_from_this<KxLevelController> {
  public:
    // Makes a level controller and registers its three handlers on the racing hub. (The handlers
    // share ownership of their target, so registration needs the controller's shared pointer;
    // this takes the place of a registering constructor.)
    static std::shared_ptr<KxLevelController> Create();

    KxLevelController(const KxLevelController&) = delete;
    KxLevelController& operator=(const KxLevelController&) = delete;

  private:
    KxLevelController() = default;
    void RegisterEvents();

    // Handler of OnAddPlatformData: keeps the record and the length of its polyline.
    void SetPlatformData(KxPlatformData data);
    // Handler of OnGetPlatformLength.
    float GetPlatformLength();
    // Handler of OnGetCurrentPlatformData.
    KxPlatformData GetPlatformData();

    KxPlatformData _platformData;
    float _platformLength = 0.0f;
};
