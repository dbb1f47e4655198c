/*
 * Assembles the node chain so that following, the size-dependent offset and the shake each write
 * to a transform of their own and add up at the camera. Build finishes by handing the nodes and
 * the config to the controller, which uses them without checks from its first frame on.
 */
#include "camera/camera_rig_builder.h"

#include "platform/core/objects.h"
#include "platform/render_model/camera.h"

using engine::GameObject;

engine::Ref<KxCameraController> CameraRigBuilder::Build(std::shared_ptr<GameConfig> configs,
                                                        engine::Vec3 restOffset, engine::Vec3 restEuler,
                                                        engine::Transform* parent) {
    engine::ConstructionScope wiring;  // the controller wakes once the rig is complete
    auto moving = GameObject::Create("CameraRig", parent);
    auto rest = GameObject::Create("CameraInitialPosition", &moving->transform());
    rest->transform().SetLocalPosition(restOffset);
    rest->transform().SetLocalEulerAngles(restEuler);
    // The root starts in the same local pose as the reference node, so the ResetCamera of the
    // first LoadGame leaves it where it is.
    auto root = GameObject::Create("CameraRoot", &moving->transform());
    root->transform().SetLocalPosition(restOffset);
    root->transform().SetLocalEulerAngles(restEuler);
    auto shake = GameObject::Create("CameraShake", &root->transform());
    auto cameraObject = GameObject::Create("Main Camera", &shake->transform());
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<engine::Camera>();

    auto controller = moving->AddComponent<KxCameraController>();
    controller->_configs = std::move(configs);
    controller->_cameraMovingObject = moving;
    controller->_cameraRoot = root;
    controller->_cameraInitialPosition = rest;
    controller->_cameraShakeTransform = shake;
    return controller;
}

engine::Ref<engine::Camera> CameraRigBuilder::CameraOf(const KxCameraController& rig) {
    // Needs a rig that still holds its nodes: ReleaseSceneReferences resets this reference.
    return rig._cameraShakeTransform->GetComponentInChildren<engine::Camera>(true);
}
