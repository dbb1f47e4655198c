// The game's build: every scene by build index (0 the loader, then the levels).
#pragma once

namespace scenes {

inline constexpr int kLevelCount = 10;

// Also hands the game's meshes to the engine's catalogue.
void RegisterGameBuild();
// Build index the executable opens first: the loader.
int StartSceneIndex();

}  // namespace scenes
