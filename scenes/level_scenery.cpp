/*
 * Passes the level's scenery layout and the track's slot centres to the builder.
 */
#include "scenes/level_scenery.h"

#include "scenes/track_content.h"
#include "track/kx_platform_controller.h"

namespace scenes {

void LevelScenery::Start() {
    builder.Build(scenery, LevelContent::SlotCentres(*platforms));
}

}  // namespace scenes
