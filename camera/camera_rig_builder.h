// Builds the camera rig of a level scene: the moving object carrying KxCameraController, with
// the reference node and the camera root under it, the shake node under the root and the camera
// under the shake node. The reference node's local pose is the root's rest pose: where the camera
// sits relative to the follow point, and how it is tilted.
#pragma once

#include <memory>

#include "camera/kx_camera_controller.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class CameraRigBuilder {
  public:
    // Behind and above the fish, looking down at the track. On a portrait phone screen this keeps
    // the platform's full width in view beside the fish (to the side bounds and a fish's width
    // beyond), the track a few slots ahead below the HUD band, and the fish a little below the
    // middle: about 0.6 of the height from the top before the run (above the title's upgrade
    // board) and about 0.55 while running, when the rig trails the follow point by a metre or two.
    static constexpr engine::Vec3 kRestOffset{0.0f, 5.3f, -7.6f};
    static constexpr engine::Vec3 kRestEuler{25.0f, 0.0f, 0.0f};

    static engine::Ref<KxCameraController> Build(std::shared_ptr<GameConfig> configs,
                                                 engine::Vec3 restOffset = kRestOffset,
                                                 engine::Vec3 restEuler = kRestEuler,
                                                 engine::Transform* parent = nullptr);
    // The camera of a rig built here.
    static engine::Ref<engine::Camera> CameraOf(const KxCameraController& rig);
};
