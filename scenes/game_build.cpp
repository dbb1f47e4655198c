#include "scenes/game_build.h"

#include <string>

#include "content/content_catalog.h"
#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "scenes/level_scene.h"
#include "scenes/loader_scene.h"

namespace scenes {

void RegisterGameBuild() {
    content::RegisterContent();
    engine::SceneManager::RegisterScene(0, "Loader", [] { BuildLoaderScene(); });
    for (int level = 1; level <= kLevelCount; ++level)
        engine::SceneManager::RegisterScene(level, "Level " + std::to_string(level),
                                            [level] { BuildLevelScene(level); });
}

int StartSceneIndex() {
    return 0;
}

}  // namespace scenes
