// Builds a level's moving scenery beside the generated track: decorative fish, patrollers on their
// point chains, spinners and camera-facing sprites, each placed at an offset from a platform slot.
// It starts after the game manager (it is created after it, and components start in the order they
// were created), so the track has been laid out, and has drawn all its random numbers, before any
// mover draws its own.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/render_model/material.h"
#include "scenes/scenery_layout.h"

class KxPlatformController;

namespace scenes {

// The shared materials of the scenery, one per look.
struct SceneryLooks {
    engine::MaterialRef byKind[9];
};
SceneryLooks MakeSceneryLooks();

class LevelScenery : public engine::Component {
  public:
    engine::Ref<KxPlatformController> platforms;
    SceneryLayout scenery;
    std::string levelName;  // for warnings
    // The camera the sprites face.
    engine::Ref<engine::GameObject> cam;
    SceneryLooks looks;

    void Start() override;

    // Offsets of the fish of a school of `count` from its leader, in the school's own axes: a loose
    // wedge trailing behind and beside the leader.
    static engine::Vec3 SchoolOffset(int index);

  private:
    void Build(const SceneryMover& mover, const std::vector<engine::Vec3>& slots,
               const std::vector<engine::Ref<engine::GameObject>>& chains);
    engine::Ref<engine::GameObject> MakeChain(const SceneryChain& chain, engine::Vec3 slotCentre);
};

}  // namespace scenes
