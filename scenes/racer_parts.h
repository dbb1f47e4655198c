// The parts every racing fish is built from, shared by the player's builder and the computer
// racers':
//
//   <name>            the racer's root
//     MovingBody      tag and layer as given: the rigid body (rotation frozen) and the solid body
//                     sphere the racer moves
//       Visuals       the holder the racer raises in flight and scales for its pulses
//         Character   the Animator with the fish's machine; one child model per form, one shown
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/objects.h"
#include "scenes/palette.h"

class FishTrasnformations;

namespace engine {
class Animator;
class AnimatorController;
class MeshRenderer;
class Rigidbody;
class SphereCollider;
}  // namespace engine

namespace scenes {

// Radius of a racer's body sphere; its centre sits this high above the body's origin (the track).
inline constexpr float kRacerBodyRadius = 0.45f;

struct RacerBody {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::GameObject> moving;
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::SphereCollider> collider;
};

struct RacerModel {
    engine::Ref<engine::GameObject> visuals;
    engine::Ref<engine::GameObject> character;
    engine::Ref<engine::Animator> animator;
    // The forms in chain order, smallest to largest.
    std::shared_ptr<FishTrasnformations> transformations;
    std::vector<engine::Ref<engine::GameObject>> forms;
    engine::Ref<engine::MeshRenderer> firstFormRenderer;
};

RacerBody BuildRacerBody(const std::string& name, const std::string& tag, int layer);
// Visuals and Character under `moving`, with every form's model; only `shownForm` is active.
RacerModel BuildRacerModel(engine::Transform& moving, const Palette& palette, int shownForm);

// The fish's animation machine: the parameters and triggers the racer presentation sets, and the
// states the renderer poses the fish from. One, shared.
std::shared_ptr<engine::AnimatorController> FishAnimatorController();

}  // namespace scenes
