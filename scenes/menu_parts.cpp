/*
 * Builds three upgrade cards and a play button and ties them to a menu component in both
 * directions: clicks call its handlers, and its fields receive the widgets. The card builder only
 * creates and returns widgets, while the panel builder does all the wiring, so a card knows
 * nothing of the handler behind its button. The menu component must exist first, as it is
 * dereferenced without a check.
 */
#include "scenes/menu_parts.h"

#include <string>

#include "scenes/ui_style.h"

namespace scenes {

namespace {

using engine::Ref;
using namespace ui;

UpgradeWidgets BuildUpgradeCard(engine::Transform& board, int column, const char* name, const char* caption) {
    // Columns are centred on 1, so 0, 1 and 2 land at minus one spacing, the middle and plus one
    // spacing.
    const Vec2 position{layout::kUpgradeCardSpacing * static_cast<float>(column - 1), layout::kUpgradeCardY};
    auto card = Box(std::string(name) + "Upgrade", board, anchor::kCentre, position, layout::kUpgradeCardSize,
                    palette::kUpgradeCard, kRounded);
    engine::Transform& c = card->transform();
    Label("Name", c, anchor::kTop, layout::kUpgradeNamePos, layout::kUpgradeTextSize, caption, font::kBody,
          palette::kHeading);

    UpgradeWidgets w;
    w.levelText = Label("LevelText", c, anchor::kTop, layout::kUpgradeLevelPos, layout::kUpgradeTextSize,
                        "LVL 1", font::kBody);
    w.levelText->fitToBox = true;
    w.button = MakeButton("Button", c, anchor::kBottom, layout::kUpgradeButtonPos, layout::kUpgradeButtonSize,
                          "", palette::kUpgradeButton);
    engine::Transform& b = w.button->transform();
    w.costText = Balance("CostHolder", b, anchor::kCentre, {0, 0}, {200, 90}, font::kHeading);
    w.costText->text = "100";
    // Balance returns the text, but the price is shown and hidden through the text's parent, so
    // that the diamond goes with it. This relies on the text being a direct child of that holder.
    w.costHolder = w.costText->transform().parent()->gameObject().SelfRef();
    w.adHolder = Label("AdHolder", b, anchor::kStretch, {0, 0}, {0, 0}, "NEED MORE", font::kSmall)
                     ->gameObject()
                     .SelfRef();
    // The two labels share the button's area, so one of them must be off; the card starts with the
    // price showing.
    w.adHolder->SetActive(false);
    return w;
}

}  // namespace

// Creates the widgets, attaches the click handlers, then copies the references into the menu
// component. The returned panel points at the same widgets as the component, so a change made
// through either shows in both. A second call for the same component would replace its fields,
// while the earlier buttons would go on calling it.
UpgradePanel BuildUpgradePanel(engine::Transform& parent, const Ref<UIManager>& menus) {
    UpgradePanel panel;
    auto holder =
        Group("UpgradesHolder", parent, anchor::kBottomBand, {0, 0}, {0, layout::kUpgradePanelHeight});
    engine::Transform& h = holder->transform();
    auto board = Box("Board", h, anchor::kBottom, layout::kUpgradeBoardPos, layout::kUpgradeBoardSize,
                     palette::kPanel, kRounded);
    Label("Heading", board->transform(), anchor::kTop, layout::kUpgradeHeadingPos,
          layout::kUpgradeHeadingSize, "UPGRADES", font::kHeading, palette::kHeading);
    panel.power = BuildUpgradeCard(board->transform(), 0, "Power", "POWER");
    panel.speed = BuildUpgradeCard(board->transform(), 1, "Speed", "SPEED");
    panel.earningMultiplier = BuildUpgradeCard(board->transform(), 2, "Earning", "EARNINGS");
    panel.playButton = MakeButton("PlayButton", h, anchor::kBottom, layout::kPlayPos, layout::kPlaySize,
                                  "PLAY", palette::kPlay, font::kPlay);
    panel.holder = holder->gameObject().SelfRef();

    // Nothing here checks that a card is paired with its own handler, so keep each button and
    // method matched by hand.
    panel.power.button->onClick.AddListener(Calls(menus, &UIManager::OnUpgradePower));
    panel.speed.button->onClick.AddListener(Calls(menus, &UIManager::OnUpgradeSpeed));
    panel.earningMultiplier.button->onClick.AddListener(Calls(menus, &UIManager::OnUpgradeEarningmultiplier));
    panel.playButton->onClick.AddListener(Calls(menus, &UIManager::OnUpgradePlayBTN));

    UIManager& m = *menus;
    // The holder contains both the board and the PLAY button, so switching it off hides the entire
    // panel.
    m.upgradesHolder = panel.holder;
    // Each upgrade fills five fields: level text, cost text, button, cost holder and ad holder. An
    // added upgrade needs its own set of five.
    m.upgradePowerLVLText = panel.power.levelText;
    m.upgradeSpeedLVLText = panel.speed.levelText;
    m.upgradeEarningMultiplierLVLText = panel.earningMultiplier.levelText;
    m.upgradePowerCostText = panel.power.costText;
    m.upgradeSpeedCostText = panel.speed.costText;
    m.upgradeEarningMultiplierCostText = panel.earningMultiplier.costText;
    m.upgradePowerBtn = panel.power.button;
    m.upgradeSpeedBtn = panel.speed.button;
    m.upgradeEarningMultiplierBtn = panel.earningMultiplier.button;
    m.powerCostHolder = panel.power.costHolder;
    m.speedCostHolder = panel.speed.costHolder;
    m.earningCostHolder = panel.earningMultiplier.costHolder;
    m.powerAdHolder = panel.power.adHolder;
    m.speedAdHolder = panel.speed.adHolder;
    m.earningAdHolder = panel.earningMultiplier.adHolder;
    return panel;
}

}  // namespace scenes
