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
    // Behind and above the fish, looking down at the track: on a portrait phone screen the
    // platform's full width and a few slots ahead stay in view.
    static constexpr engine::Vec3 kRestOffset{0.0f, 7.0f, -9.0f};
    static constexpr engine::Vec3 kRestEuler{30.0f, 0.0f, 0.0f};

    static engine::Ref<KxCameraController> Build(std::shared_ptr<GameConfig> configs,
                                                 engine::Vec3 restOffset = kRestOffset,
                                                 engine::Vec3 restEuler = kRestEuler,
                                                 engine::Transform* parent = nullptr);
    // The camera of a rig built here.
    static engine::Ref<engine::Camera> CameraOf(const KxCameraController& rig);
};
