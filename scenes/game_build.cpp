/*
 * Registers the scene builders by build index and keeps, for the whole process, the level opened
 * directly over stored progress.
 */
#include "scenes/game_build.h"

#include <string>

#include "content/content_catalog.h"
#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/settings/settings.h"
#include "scenes/level_scene.h"
#include "scenes/loader_scene.h"

namespace scenes {

void RegisterGameBuild() {
    content::RegisterContent();
    engine::SceneManager::RegisterScene(0, "Loader", [] { BuildLoaderScene(); });
    // Each builder captures its level by value, since the loop variable is gone when the scene is
    // built.
    for (int level = 1; level <= kLevelCount; ++level)
        engine::SceneManager::RegisterScene(level, "Level " + std::to_string(level),
                                            [level] { BuildLevelScene(level); });
}

int StartSceneIndex() {
    return 0;
}

namespace {
int& DirectLevel() {
    static int level = 0;
    return level;
}
}  // namespace

int DirectlyOpenedLevel() {
    return DirectLevel();
}

void ForgetDirectlyOpenedLevel() {
    DirectLevel() = 0;
}

void StartProgressAt(int buildIndex) {
    using engine::Settings;
    DirectLevel() = 0;
    // Either counter above zero means stored progress. Opening level 5 then only remembers 5; with
    // both at zero, both counters become 5 and the remembered level stays 0.
    if (Settings::GetInt("currentLvl", 0) > 0 || Settings::GetInt("currentLvlNo", 0) > 0) {
        DirectLevel() = buildIndex;
        return;
    }
    Settings::Group levelCounters;
    Settings::SetInt("currentLvl", buildIndex);
    Settings::SetInt("currentLvlNo", buildIndex);
}

}  // namespace scenes
