// The player's display name on the results panel, with the leaderboard: each tap on it takes the next
// name of the names list (no keyboard needed on a phone) and the leaderboard keeps it.
#pragma once

#include <memory>
#include <string>

#include "game/hub/leaderboard.h"
#include "platform/core/component.h"
#include "platform/core/text_asset.h"
#include "platform/ui/text.h"

class PlayerNameControl : public engine::Component {
  public:
    engine::Ref<engine::Text> caption;
    std::shared_ptr<const engine::TextAsset> namesList;
    Leaderboard* leaderboard = nullptr;

    void Start() override;
    // The button's click: the name after the current one in the list (the first when it is not there).
    void NextName();

  private:
    void ShowName();
};
