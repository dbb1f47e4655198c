/*
 * Answers path and length queries from a cached record. Create hooks the handlers to the hub; each
 * published path then replaces the record and has its length measured once, so queries only return
 * stored values.
 */
#include "track/kx_level_controller.h"

#include <vector>

#include "kit/events/event_manager.h"
#include "kit/math/list_extensions.h"
#include "kit/math/vector3_extensions.h"

using Kelvo::Events::Bind;
using Kelvo::Events::EventManager;

std::shared_ptr<KxLevelController> KxLevelController::Create() {
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<KxLevelController> controller(new KxLevelController());
    controller->RegisterEvents();
    return controller;
}

void KxLevelController::RegisterEvents() {
    auto self = shared_from_this();
    EventManager::OnAddPlatformData() += Bind(self, &KxLevelController::SetPlatformData);
    EventManager::OnGetPlatformLength() += Bind(self, &KxLevelController::GetPlatformLength);
    EventManager::OnGetCurrentPlatformData() += Bind(self, &KxLevelController::GetPlatformData);
}

void KxLevelController::SetPlatformData(KxPlatformData data) {
    _platformData = data;
    // A record without a path counts as an empty one: its length is undefined and throws.
    const std::vector<engine::Vec2> none;
    // Naming the empty vector lets path refer to either list without copying it.
    const std::vector<engine::Vec2>& path = data.Path ? *data.Path : none;
    _platformLength = Vector3Extensions::GetTotalLength(ListExtensions::ConvertToVector3(path));
}

// Gives 0 until a first path has been measured.
float KxLevelController::GetPlatformLength() {
    return _platformLength;
}

KxPlatformData KxLevelController::GetPlatformData() {
    return _platformData;
}
