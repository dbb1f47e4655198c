// Marks what computer racers dodge on a race's track, once the level's content has been placed:
// every fish larger than the racers' form and every degrade gate gets a hurdle volume under the
// platform piece it stands on.
#pragma once

#include "platform/core/component.h"

class KxPlatformController;

namespace scenes {

class RaceHurdles : public engine::Component {
  public:
    engine::Ref<KxPlatformController> platforms;
    // The form the computer racers swim in; fish of a larger kind are hurdles.
    int rivalForm = 0;

    // Starts after the level's content (it is created after it), so the fish and gates are there.
    void Start() override;
};

}  // namespace scenes
