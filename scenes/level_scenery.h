// Puts a level's moving scenery beside the generated track. It starts after the game manager (it is
// created after it, and components start in the order they were created), so the track has been
// laid out, and has drawn all its random numbers, before any mover draws its own.
#pragma once

#include "platform/core/component.h"
#include "scenes/scenery_builder.h"
#include "scenes/scenery_layout.h"

class KxPlatformController;

namespace scenes {

class LevelScenery : public engine::Component {
  public:
    engine::Ref<KxPlatformController> platforms;
    SceneryLayout scenery;
    SceneryBuilder builder;

    void Start() override;
};

}  // namespace scenes
