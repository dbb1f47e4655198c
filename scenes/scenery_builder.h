// Makes a level's moving scenery: decorative fish (a school in a loose wedge), patrollers on their
// point chains, spinners and camera-facing sprites, each at an offset from a platform slot's centre.
#pragma once

#include <string>
#include <vector>

#include "platform/core/objects.h"
#include "platform/render_model/material.h"
#include "scenes/scenery_layout.h"

namespace scenes {

// The shared materials of the scenery, one per kind, and the colours decorative schools take in
// turn: silver and pink, unlike any fish form on the track, so no school is taken for food.
struct SceneryLooks {
    engine::MaterialRef byKind[9];
    engine::MaterialRef schools[2];
};
SceneryLooks MakeSceneryLooks();

class SceneryBuilder {
  public:
    SceneryLooks looks;
    // The camera the sprites face.
    engine::Ref<engine::GameObject> cam;
    std::string levelName;  // for warnings

    // Creates the scenery in the active scene; `slots` are the centres of the platform slots,
    // nearest first. Anything placed beyond the last slot is left out with a warning.
    void Build(const SceneryLayout& scenery, const std::vector<engine::Vec3>& slots) const;

    // Offset of fish `index` of a school from its leader, in the school's own axes (before the
    // school's size): rows of two trailing behind and beside the leader, at most 0.35 a row aside.
    static engine::Vec3 SchoolOffset(int index);

  private:
    void Build(const SceneryMover& mover, const std::vector<engine::Vec3>& slots,
               const std::vector<engine::Ref<engine::GameObject>>& chains) const;
    engine::Ref<engine::GameObject> MakeChain(const SceneryChain& chain, engine::Vec3 slotCentre) const;
};

}  // namespace scenes
