// The shop's caption of the shown form: its name, and whether the player owns it or what it costs.
// Rewritten only when the shown form or the balance changes, so a steady frame allocates nothing.
#pragma once

#include <string>
#include <vector>

#include "fish/interaction_controller.h"
#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace scenes {

class FormCaption : public engine::Component {
  public:
    // The player's fish; found in the scene when left unset.
    engine::Ref<InteractionController> fish;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> statusText;
    // Display names in chain order.
    std::vector<std::string> names;

    void Awake() override;
    void LateUpdate() override;

  private:
    int _shownForm = -1;
    int _shownBalance = -1;
};

}  // namespace scenes
