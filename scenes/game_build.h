// The game's build: every scene by build index (0 the loader, then the levels).
#pragma once

namespace scenes {

void RegisterGameBuild();
// Build index the executable opens first.
int StartSceneIndex();

}  // namespace scenes
