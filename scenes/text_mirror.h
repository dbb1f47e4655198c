// Repeats another text's words on its own object's text: the HUD shows the same level caption as the
// title panel, which the menu component keeps up to date.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace scenes {

class TextMirror : public engine::Component {
  public:
    engine::Ref<engine::Text> source;

    void Awake() override;
    void LateUpdate() override;

  private:
    engine::Ref<engine::Text> _target;
};

}  // namespace scenes
