/*
 * Holds the shared reference through which the game-state controller reaches the menus.
 */
#include "game/hub/level_menus.h"

engine::Ref<LevelMenus> LevelMenus::live;
