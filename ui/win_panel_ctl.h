// The reward panel inside the win panel. On its first frame it pays the run's score into the
// diamond balance and shows the earned, multiplied and total diamonds; 3 s later it stores the
// balance and moves on to the next level, whether or not a button is pressed. The no-thanks and
// reward buttons only store the balance early (once, between them) and start another routine; the
// multiplier is shown, never paid.
#pragma once

#include <cstdint>

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

class UIManager;

class WinPanelCTL : public engine::Component {
  public:
    // Moved only by its animation; nothing reads its value.
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> earnedDiamondText;
    engine::Ref<engine::Text> multiplierText;
    engine::Ref<engine::Text> totalDiamondsText;
    engine::Ref<engine::Text> multipliedDiamondsText;
    // The run's score, read once before the first frame.
    int32_t earnedDiamonds = 0;

  private:
    int32_t multiplierValue = 1;

  public:
    // The balance with this run's earnings; the value stored.
    int32_t totalDiamondsValue = 0;

  private:
    int32_t multipliedDiamondsValue = 0;
    engine::Ref<UIManager> uman;

  public:
    // Animates the slider; speed 0 stops it.
    engine::Ref<engine::Animator> sliderAnimator;
    // The live panel controller.
    static engine::Ref<WinPanelCTL> instance;
    engine::Ref<engine::GameObject> noThanksButton;
    engine::Ref<engine::GameObject> rewardButton;

  private:
    bool isdiamondCollected = false;
    bool isRewarded = false;

  public:
    // The no-thanks button.
    void OnThanksForDiamonds();
    // Called when a reward has been granted (scene wiring).
    void OnCoinMultiplierRewarded();
    void OnDiamondReward() {}
    // Adds value to the total, shows it and schedules the move to the next level.
    void updatediamondText(int32_t value);
    engine::Routine NextLevelDelay();

    void Awake() override;
    void Start() override;

  private:
    void StoreBalance();
};
