#include "ui/win_panel_ctl.h"

#include <string>

#include "platform/core/objects.h"
#include "platform/math/mathf.h"
#include "platform/settings/settings.h"
#include "ui/ui_manager.h"

engine::Ref<WinPanelCTL> WinPanelCTL::instance;

namespace {

constexpr int32_t kStartingDiamonds = 900;
constexpr float kNextLevelDelaySeconds = 3.0f;

}  // namespace

void WinPanelCTL::Awake() {
    // One panel controller per scene; a second one removes its whole object.
    if (!instance) {
        instance = Self<WinPanelCTL>();
    } else if (!instance.Is(Self<WinPanelCTL>())) {
        engine::Destroy(gameObject());
    }
}

void WinPanelCTL::Start() {
    // A duplicate waits for its end-of-frame removal without paying anything.
    if (!instance.Is(Self<WinPanelCTL>())) return;

    uman = engine::FindObjectOfType<UIManager>();
    earnedDiamonds = uman->levelScore;
    totalDiamondsValue = engine::Settings::GetInt("totalDiamond", kStartingDiamonds);
    earnedDiamondText->text = std::to_string(earnedDiamonds);
    multiplierText->text = std::to_string(multiplierValue) + "x";
    totalDiamondsText->text = std::to_string(totalDiamondsValue);
    multipliedDiamondsValue = engine::mathf::SaturatingMul(earnedDiamonds, multiplierValue);
    multipliedDiamondsText->text = std::to_string(multipliedDiamondsValue);
    updatediamondText(earnedDiamonds);
}

void WinPanelCTL::updatediamondText(int32_t value) {
    totalDiamondsValue = engine::mathf::SaturatingAdd(totalDiamondsValue, value);
    totalDiamondsText->text = std::to_string(totalDiamondsValue);
    StartCoroutine(NextLevelDelay());
}

engine::Routine WinPanelCTL::NextLevelDelay() {
    co_await engine::WaitForSeconds{kNextLevelDelaySeconds};
    {
        // The level's pay and the move to the next level are saved together: a game stopped
        // between them must neither pay the level twice nor lose the pay.
        engine::Settings::Group payAndAdvance;
        StoreBalance();
        uman->Next();
    }
    // The scene change ends this panel and every routine still waiting in it.
}

void WinPanelCTL::OnThanksForDiamonds() {
    if (isdiamondCollected || isRewarded) return;
    StoreBalance();
    isdiamondCollected = true;
    StartCoroutine(NextLevelDelay());
}

void WinPanelCTL::OnCoinMultiplierRewarded() {
    isRewarded = true;
    if (isdiamondCollected) return;
    sliderAnimator->SetSpeed(0.0f);
    StoreBalance();
    rewardButton->SetActive(false);
    isdiamondCollected = true;
    StartCoroutine(NextLevelDelay());
}

void WinPanelCTL::StoreBalance() {
    engine::Settings::SetInt("totalDiamond", totalDiamondsValue);
}
