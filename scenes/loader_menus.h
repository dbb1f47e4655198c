// The loader scene's user interface (build index 0): a splash with the game's name and a loading
// caption, the scene's menu component (UIManager, without a level caption, so it never shows a win
// panel) and the loader (InGameLoader), which opens the level the player has reached 3 s after the
// scene starts. Call it inside the scene's construction scope.
#pragma once

#include "game/flow/in_game_loader.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/menu_parts.h"
#include "ui/ui_manager.h"

namespace scenes {

struct LoaderMenus {
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<UIManager> uiManager;
    engine::Ref<InGameLoader> loader;
    engine::Ref<engine::Text> logo;
    engine::Ref<engine::Text> loadingCaption;
    // Fills once over the wait before the level opens.
    engine::Ref<engine::Slider> loadingBar;
    // UIManager.TotalDiamondTxt, shown on the splash.
    engine::Ref<engine::Text> balance;
    // Kept hidden: the menu component refreshes these before the first frame.
    engine::Ref<engine::GameObject> hiddenMenus;
    UpgradePanel upgrades;
};

LoaderMenus BuildLoaderMenus();

}  // namespace scenes
