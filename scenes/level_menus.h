// The level scene's user interface: one canvas with the full-screen input surface at the back, the
// title and upgrade panel shown before the run, the HUD during it, and the win, lose, pause and other
// panels above. The menu component (UIManager) and the button target (CanvasManager) sit on the
// canvas object, wired to everything here.
//
// Call it inside the scene's construction scope, after the scene's Health has been created: the
// health bar subscribes to the health created last when it wakes.
#pragma once

#include <memory>

#include "config/game_config.h"
#include "fish/health_bar.h"
#include "game/flow/canvas_manager.h"
#include "input/input_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/loss_feedback.h"
#include "scenes/menu_parts.h"
#include "scenes/rank_panel.h"
#include "scenes/shop_panels.h"
#include "ui/ui_manager.h"
#include "ui/win_panel_ctl.h"

namespace scenes {

struct LevelMenusInput {
    // Tuning asset for the input component (its swipe threshold). Required.
    std::shared_ptr<GameConfig> config;
    // Object carrying the background music's audio source, which the menus mute and unmute. When
    // absent the menus create a silent source of their own.
    engine::Ref<engine::GameObject> backgroundMusic;
};

struct BuiltLevelMenus {
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<UIManager> uiManager;
    engine::Ref<CanvasManager> canvasManager;

    // Full-screen, behind every panel: drags anywhere no control is steer the fish.
    engine::Ref<engine::GameObject> inputSurface;
    engine::Ref<InputController> input;

    // Before the run.
    engine::Ref<engine::GameObject> title;
    engine::Ref<engine::Text> levelCaption;  // UIManager.levelNoCount
    engine::Ref<engine::Text> titleBalance;
    engine::Ref<engine::Button> cardButton;
    engine::Ref<engine::Slider> startPlaySlider;
    engine::Ref<engine::GameObject> upgradesHolder;
    UpgradeWidgets power, speed, earningMultiplier;
    engine::Ref<engine::Button> playButton;

    // During the run.
    engine::Ref<engine::GameObject> hud;
    engine::Ref<HealthBar> healthBar;
    engine::Ref<engine::Slider> healthSlider;
    engine::Ref<engine::Text> hudLevelCaption;
    engine::Ref<engine::Text> balance;
    engine::Ref<engine::Button> pauseButton;
    // For ModificationManager.freezePanel: covers the input surface while the screen is frozen.
    engine::Ref<engine::GameObject> freezePanel;

    // After the run.
    engine::Ref<engine::GameObject> win;
    // The win panel's card (the race's place sits on its top edge).
    engine::Ref<engine::RectTransform> winCard;
    engine::Ref<WinPanelCTL> rewardPanel;
    // Shown with the win panel.
    RankPanel ladder;
    engine::Ref<engine::Slider> multiplierSlider;
    engine::Ref<engine::Animator> multiplierAnimator;
    engine::Ref<engine::Button> noThanksButton;
    engine::Ref<engine::Button> rewardButton;
    engine::Ref<engine::GameObject> lose;
    engine::Ref<engine::Button> tryAgainButton;
    // Why the run was lost, and what to do about it.
    engine::Ref<engine::Text> loseReason;
    engine::Ref<engine::Text> loseHint;
    // The red flash at the moment of the loss, and what tells it why: wire its player and fall
    // watch (without them the lose panel gives no reason).
    engine::Ref<engine::Image> lossFlash;
    engine::Ref<LossFeedback> lossFeedback;
    // For GameStateController.gameOverPanel: a banner shown over the lose panel.
    engine::Ref<engine::GameObject> gameOverPanel;

    // Pause.
    engine::Ref<engine::GameObject> pausePanel;
    engine::Ref<engine::Button> resumeButton;
    engine::Ref<engine::Button> restartButton;
    engine::Ref<engine::Button> mainMenuButton;
    engine::Ref<engine::Button> quitButton;
    // Shown by QUIT GAME while the game closes.
    engine::Ref<engine::GameObject> closingPanel;

    // Other panels of the menu component.
    engine::Ref<engine::GameObject> adLoadingPanel;
    engine::Ref<engine::GameObject> cardPanel;
    engine::Ref<engine::GameObject> selectionPanel;
    // The shop's two panels (selectionPanel and cardPanel above).
    SelectionPanel shop;
    CardPanel characters;
    engine::Ref<engine::GameObject> newCharacterPanel;
    engine::Ref<engine::GameObject> backgroundMusic;
};

BuiltLevelMenus BuildLevelMenus(const LevelMenusInput& input);

}  // namespace scenes
