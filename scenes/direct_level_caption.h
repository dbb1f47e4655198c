// The level caption of a level opened directly over stored progress: the menu component writes the
// stored level number every frame, and this writes the opened level's number over it afterwards, on
// the title's caption and the HUD's. The stored progress itself stays as it is.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace scenes {

class DirectLevelCaption : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Text>> captions;
    int level = 0;

    void Start() override;
    void LateUpdate() override;

  private:
    std::string _caption;
};

}  // namespace scenes
