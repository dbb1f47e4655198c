// The loader scene (build index 0): a view of the reef behind the splash; 3 s after it starts it
// opens the level the player has reached.
#pragma once

namespace scenes {

void BuildLoaderScene();

}  // namespace scenes
