// The game's build: every scene by build index (0 the loader, then the levels).
#pragma once

namespace scenes {

inline constexpr int kLevelCount = 30;

// Also hands the game's meshes to the engine's catalogue.
void RegisterGameBuild();
// Build index the executable opens first: the loader.
int StartSceneIndex();
// For a level opened directly (the command line's --level) on settings that hold no progress yet:
// the progress starts at that level, so the level caption names it and a win goes on to the next
// one. Progress already stored is the player's and stays as it is; the level's caption still names
// the level opened, until another level is loaded.
void StartProgressAt(int buildIndex);
// The level opened directly over stored progress, whose caption names it (0 when none).
int DirectlyOpenedLevel();
void ForgetDirectlyOpenedLevel();

}  // namespace scenes
