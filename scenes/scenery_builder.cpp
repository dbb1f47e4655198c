/*
 * Turns a parsed scenery layout into objects in the active scene. The public Build makes the
 * chains first, keeping one list entry per layout chain, then places each mover by its kind:
 * patrollers start on their chain, fish are multiplied into a school, the rest get a single object
 * with the component that turns it. MakeMover gives them all the same shape, a parent that moves
 * and a child that is drawn. The looks, the camera and the level name must be set before Build;
 * slot and chain numbers must not be negative where they are used.
 */
#include "scenes/scenery_builder.h"

#include <string>

#include "content/mesh_kind.h"
#include "fish/ai_fish_movement.h"
#include "fish/billboard.h"
#include "fish/movement.h"
#include "fish/point_color.h"
#include "fish/rotating.h"
#include "fish/rotation_obstacles.h"
#include "fish/rotator.h"
#include "fish/waypoint.h"
#include "platform/core/objects.h"
#include "platform/log/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/render_model/mesh_renderer.h"

namespace scenes {

using namespace engine;
using content::MeshKind;

namespace {

// How each kind is drawn: its mesh, and the model's scale and lift in the mover's own axes.
struct ModelLook {
    MeshKind mesh;
    Vec3 scale;
    float lift;
};

// For the kinds that stand tall the lift is half the vertical scale, as with the coral's 2.0 and
// 1.0 or the light's 12 and 6.
ModelLook LookOf(SceneryKind kind) {
    switch (kind) {
        case SceneryKind::Fish:
            return {MeshKind::ReefFish, Vec3::One(), 0.0f};
        case SceneryKind::Turtle:
            return {MeshKind::Turtle, Vec3::One(), 0.0f};
        case SceneryKind::Ray:
            return {MeshKind::Ray, Vec3::One(), 0.0f};
        case SceneryKind::Starfish:
            return {MeshKind::Starfish, Vec3::One(), 0.06f};
        case SceneryKind::Shell:
            return {MeshKind::Shell, Vec3::One(), 0.1f};
        case SceneryKind::Coral:
            return {MeshKind::SeaFan, {1.4f, 2.0f, 1.4f}, 1.0f};
        case SceneryKind::Urchin:
            return {MeshKind::Urchin, Vec3::One(), 0.35f};
        case SceneryKind::Bubbles:
            return {MeshKind::Bubbles, Vec3::One() * 1.2f, 0.0f};
        case SceneryKind::Light:
            return {MeshKind::LightShaft, {3.0f, 12.0f, 1.0f}, 6.0f};
    }
    // Reached only by a value outside the listed kinds; a plain cube keeps it visible.
    return {MeshKind::Cube, Vec3::One(), 0.0f};
}

// Position and heading go on the parent, scale and lift on the child. Movement components can then
// turn the parent without the scale or lift being part of its own transform.
Ref<GameObject> MakeMover(SceneryKind kind, const MaterialRef& material, Vec3 at, float yaw, float size) {
    auto mover = GameObject::Create(std::string("Scenery_") + std::string(SceneryKindName(kind)));
    mover->transform().SetPosition(at);
    mover->transform().SetRotation(Quat::Euler(0.0f, yaw, 0.0f));
    const ModelLook look = LookOf(kind);
    auto model = GameObject::Create("Model", &mover->transform());
    // Lift grows with size as the scale does, so an enlarged model keeps its footing: coral of
    // size 2 is scaled to (2.8, 4, 2.8) and raised by 2.
    model->transform().SetLocalPosition({0.0f, look.lift * size, 0.0f});
    model->transform().SetLocalScale(look.scale * size);
    model->AddComponent<MeshRenderer>(look.mesh, material);
    return mover;
}

}  // namespace

SceneryLooks MakeSceneryLooks() {
    SceneryLooks looks;
    // The order must follow the values of SceneryKind, since the loop below casts the index to a
    // kind and Build later looks the material up by the same number.
    const Rgba colours[9] = {
        Rgba(0.8f, 0.88f, 0.95f),   // fish: silver
        Rgba(0.35f, 0.6f, 0.35f),   // turtle: sea green
        Rgba(0.45f, 0.5f, 0.62f),   // ray: slate blue
        Rgba(1.0f, 0.5f, 0.3f),     // starfish: orange
        Rgba(0.98f, 0.85f, 0.78f),  // shell: pale pink
        Rgba(0.85f, 0.35f, 0.75f),  // coral: magenta
        Rgba(0.3f, 0.15f, 0.4f),    // urchin: dark purple
        Rgba(0.9f, 0.98f, 1.0f),    // bubbles: see-through in their mesh
        Rgba(0.9f, 1.0f, 0.95f),    // light: fading out in its mesh
    };
    for (int i = 0; i < 9; ++i) {
        looks.byKind[i] = MakeMaterial(
            std::string("Scenery_") + std::string(SceneryKindName(static_cast<SceneryKind>(i))), colours[i]);
    }
    // The first school colour is the fish kind's own material, so a change to that shared material
    // shows in both places.
    looks.schools[0] = looks.byKind[static_cast<int>(SceneryKind::Fish)];
    looks.schools[1] = MakeMaterial("Scenery_fish_pink", Rgba(1.0f, 0.5f, 0.72f));
    looks.byKind[static_cast<int>(SceneryKind::Bubbles)]->emission = 0.6f;
    looks.byKind[static_cast<int>(SceneryKind::Light)]->emission = 1.0f;
    return looks;
}

Vec3 SceneryBuilder::SchoolOffset(int index) {
    // The leader stays at the origin. Fish 1 is at (-0.35, 0, -0.9), fish 2 at (0.35, 0.25, -0.9)
    // and fish 3 opens the second row at (-0.7, -0.25, -1.8).
    if (index == 0) return {};
    // Rows of two trailing behind the leader, alternating sides, a little apart in height. Kept
    // narrow so that a school beside the track stays beside it.
    const int row = (index + 1) / 2;
    const float side = (index % 2 == 1) ? -1.0f : 1.0f;
    return {side * 0.35f * static_cast<float>(row), 0.25f * static_cast<float>((index % 3) - 1),
            -0.9f * static_cast<float>(row)};
}

void SceneryBuilder::Build(const SceneryLayout& scenery, const std::vector<Vec3>& slots) const {
    std::vector<Ref<GameObject>> chains;
    chains.reserve(scenery.chains.size());
    for (const SceneryChain& chain : scenery.chains) {
        if (chain.slot >= static_cast<int>(slots.size())) {
            Log::Warning(levelName + ": scenery chain \"" + chain.name + "\" is at slot " +
                         std::to_string(chain.slot) + ", beyond the track's " + std::to_string(slots.size()) +
                         " platforms; its patrollers left out");
            // An empty reference holds the place of the chain left out. Movers name their chain by
            // index, so skipping the entry would send later patrollers to the wrong route.
            chains.emplace_back();
            continue;
        }
        chains.push_back(MakeChain(chain, slots[static_cast<size_t>(chain.slot)]));
    }
    for (const SceneryMover& mover : scenery.movers) Build(mover, slots, chains);
}

Ref<GameObject> SceneryBuilder::MakeChain(const SceneryChain& chain, Vec3 slotCentre) const {
    auto object = GameObject::Create("Chain_" + chain.name);
    for (const Vec3& offset : chain.points) {
        auto point = GameObject::Create("Point", &object->transform());
        // The points are set in world space, after parenting, so they land at slot centre plus
        // offset whatever the parent's placement.
        point->transform().SetPosition(slotCentre + offset);
        point->AddComponent<PointColor>();
    }
    // Added after the points, so the children are already there when the component comes to life.
    object->AddComponent<Waypoint>();
    return object;
}

void SceneryBuilder::Build(const SceneryMover& m, const std::vector<Vec3>& slots,
                           const std::vector<Ref<GameObject>>& chains) const {
    const MaterialRef& material = looks.byKind[static_cast<int>(m.kind)];
    if (IsPatroller(m.kind)) {
        const Ref<GameObject>& chain = chains[static_cast<size_t>(m.chain)];
        // The chain was dropped for lying beyond the track and has been warned about once, so its
        // patrollers go quietly.
        if (!chain) return;
        // Children keep the order of the layout's points, so the patroller starts on the first
        // one. The chain must have at least one point, which ParseScenery checks for each
        // patroller.
        const Vec3 start = chain->transform().GetChild(0).position();
        auto object = MakeMover(m.kind, material, start, 0.0f, m.size);
        auto patrol = object->AddComponent<Movement>();
        patrol->speed = m.speed;
        patrol->wayPoint = chain->GetComponent<Waypoint>();
        patrol->sequence = m.sequence;
        patrol->random = m.random;
        patrol->changePointDistance = m.changePointDistance;
        patrol->smoothRotationSpeed = m.smoothRotationSpeed;
        return;
    }
    if (m.slot >= static_cast<int>(slots.size())) {
        Log::Warning(levelName + ": scenery " + std::string(SceneryKindName(m.kind)) + " at slot " +
                     std::to_string(m.slot) + " is beyond the track's " + std::to_string(slots.size()) +
                     " platforms; left out");
        return;
    }
    const Vec3 at = slots[static_cast<size_t>(m.slot)] + m.offset;
    if (m.kind == SceneryKind::Fish) {
        // Even slots take the silver material and odd slots the pink one, so slot 3 gets a pink
        // school. The per-kind material fetched above is not used for fish.
        const MaterialRef& colour = looks.schools[m.slot % 2];
        const Quat heading = Quat::Euler(0.0f, m.yaw, 0.0f);
        for (int i = 0; i < m.count; ++i) {
            // The offset is scaled, then turned to the heading, then moved to the slot. With size
            // 2 and yaw 90, fish 1 goes from (-0.7, 0, -1.8) to (-1.8, 0, 0.7), still behind a
            // leader that faces along x.
            auto fish = MakeMover(m.kind, colour, at + heading * (SchoolOffset(i) * m.size), m.yaw, m.size);
            auto swim = fish->AddComponent<AIFishMOvement>();
            swim->speed = m.speed;
            swim->distanceOffSet = m.distanceOffSet;
        }
        return;
    }
    auto object = MakeMover(m.kind, material, at, m.yaw, m.size);
    // Patrollers and fish have returned by now, so the kinds left each need just one component.
    switch (m.kind) {
        case SceneryKind::Starfish:
        case SceneryKind::Shell:
            object->AddComponent<Rotator>()->speed = m.speed;
            break;
        case SceneryKind::Coral: {
            auto turn = object->AddComponent<RotationObstacles>();
            turn->xAngle = m.angles.x;
            turn->yAngle = m.angles.y;
            turn->zAngle = m.angles.z;
            break;
        }
        case SceneryKind::Urchin: {
            auto body = object->AddComponent<Rigidbody>();
            // Kinematic and without gravity, the body is not moved by forces and stays where it
            // was placed. It is added before the component that spins the urchin.
            body->SetIsKinematic(true);
            body->SetUseGravity(false);
            object->AddComponent<Rotating>()->SetSpeed(m.speed);
            break;
        }
        case SceneryKind::Bubbles:
        case SceneryKind::Light:
            object->AddComponent<Billboard>()->cam = cam;
            break;
        default:
            break;
    }
}

}  // namespace scenes
