#include "scenes/game_build.h"

#include "platform/core/engine.h"
#include "platform/core/objects.h"

namespace scenes {

void RegisterGameBuild() {
    // The loader scene; it gains its components as the game's menus arrive.
    engine::SceneManager::RegisterScene(0, "Loader", [] { engine::GameObject::Create("Loader"); });
}

int StartSceneIndex() { return 0; }

}  // namespace scenes
