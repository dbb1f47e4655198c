// The level's path as handed out through the racing hub: plan points, x sideways and y forward.
// The path is shared, not copied: every holder of the record sees the producer's own list.
#pragma once

#include <memory>
#include <vector>

#include "platform/math/vec.h"

struct KxPlatformData {
    std::shared_ptr<std::vector<engine::Vec2>> Path;  // null when no path has been produced
};
