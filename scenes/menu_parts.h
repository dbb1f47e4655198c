// Menu parts that both the loader and the level scenes carry: the upgrade panel, wired into the
// scene's menu component. The loader keeps its copy hidden; its menu component still refreshes the
// upgrades before the first frame, so it needs every widget.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/ui_manager.h"

namespace scenes {

// One upgrade's widgets.
struct UpgradeWidgets {
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Button> button;
    // Price with a diamond, shown while affordable; the other shows while it is not.
    engine::Ref<engine::GameObject> costHolder;
    engine::Ref<engine::GameObject> adHolder;
};

struct UpgradePanel {
    engine::Ref<engine::GameObject> holder;
    UpgradeWidgets power, speed, earningMultiplier;
    // Starts the run through UIManager::OnUpgradePlayBTN.
    engine::Ref<engine::Button> playButton;
};

// A band along the bottom of the screen: three upgrade cards (power, speed, earnings) above the PLAY
// button. Sets the menu component's upgradesHolder and upgrade fields.
UpgradePanel BuildUpgradePanel(engine::Transform& parent, const engine::Ref<UIManager>& menus);

}  // namespace scenes
