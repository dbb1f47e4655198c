/*
 * Cycles the player's display name through the names list, reading the current name from the
 * leaderboard each time rather than keeping an index.
 */
#include "ui/player_name_control.h"

#include <algorithm>
#include <vector>

#include "ui/rank_animation_controller.h"

void PlayerNameControl::Start() {
    ShowName();
}

void PlayerNameControl::ShowName() {
    if (caption && leaderboard) caption->text = "NAME: " + leaderboard->DisplayName() + "  >";
}

void PlayerNameControl::NextName() {
    if (!leaderboard || !namesList) return;
    std::vector<std::string> names = RankAnimationController::SplitNames(namesList->text);
    std::erase_if(names, [](const std::string& name) { return name.empty(); });
    if (names.empty()) return;
    const auto at = std::find(names.begin(), names.end(), leaderboard->DisplayName());
    // The remainder wraps the last name to the first: of three names, index 2 gives (2 + 1) % 3 =
    // 0.
    const size_t next = at == names.end() ? 0 : static_cast<size_t>(at - names.begin() + 1) % names.size();
    leaderboard->ChooseName(names[next]);
    ShowName();
}
