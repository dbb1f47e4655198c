// A volume on the "Hurdle" layer over something computer racers should not swim into (a fish
// larger than their form, a degrade gate). It hangs under the platform piece the thing stands on,
// so its local x tells the racers' rays which side of the piece it is on; it follows the thing
// every physics step and goes when the thing goes (a fish eaten, a gate passed).
#pragma once

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace scenes {

class HurdleVolume : public engine::Component {
  public:
    // What the volume covers, and the volume's centre above that thing's origin.
    engine::Ref<engine::GameObject> covered;
    engine::Vec3 offset;

    // A volume of `size` over `thing`, centred `height` above its origin, under `piece`.
    static engine::Ref<HurdleVolume> Cover(const engine::Ref<engine::GameObject>& thing,
                                           engine::Transform& piece, engine::Vec3 size, float height);

    void FixedUpdate() override;
};

}  // namespace scenes
