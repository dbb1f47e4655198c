// Shared helpers for the physics suites: a clean engine and physics settings, builders for static
// boxes and ball bodies, and a component that writes every contact it receives to a list.
#pragma once

#include <string>
#include <vector>

#include "platform/core/objects.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/engine_fixture.h"

namespace physics_test {

// Layers of the game's own range that the suites put objects on, named in SetUp as a game names them.
namespace TestLayers {
inline constexpr int Player = 8;
inline constexpr int PlayerHead = 9;
inline constexpr int Npc = 10;
inline constexpr int Track = 11;
inline constexpr int Trigger = 12;
}  // namespace TestLayers

// Writes "<id> <event> <other object's name>" for each contact.
struct ContactLog : engine::Component {
    ContactLog(std::vector<std::string>* lines, std::string id) : out(lines), who(std::move(id)) {}
    void OnTriggerEnter(engine::Collider& other) override { Add("enter", other.name()); }
    void OnTriggerStay(engine::Collider& other) override { Add("stay", other.name()); }
    void OnTriggerExit(engine::Collider& other) override { Add("exit", other.name()); }
    void OnCollisionEnter(const engine::Collision& c) override { Add("collide", c.gameObject().name); }
    void Add(const char* what, const std::string& other) { out->push_back(who + " " + what + " " + other); }

    std::vector<std::string>* out;
    std::string who;
};

class PhysicsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Physics::ResetSettings();
        engine::LayerMask::DefineLayer(TestLayers::Player, "Player");
        engine::LayerMask::DefineLayer(TestLayers::PlayerHead, "PlayerHead");
        engine::LayerMask::DefineLayer(TestLayers::Npc, "Npc");
        engine::LayerMask::DefineLayer(TestLayers::Track, "Track");
        engine::LayerMask::DefineLayer(TestLayers::Trigger, "Trigger");
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Physics::ResetSettings();
    }

    static engine::Ref<engine::GameObject> StaticBox(const std::string& name, engine::Vec3 position,
                                                     engine::Vec3 size = {1, 1, 1},
                                                     engine::Vec3 scale = {1, 1, 1}) {
        auto obj = engine::GameObject::Create(name);
        obj->transform().SetPosition(position);
        obj->transform().SetLocalScale(scale);
        obj->AddComponent<engine::BoxCollider>(size);
        return obj;
    }
    // A floor whose top face is at y = 0.
    static engine::Ref<engine::GameObject> Floor(const std::string& name = "Floor") {
        return StaticBox(name, {0, -0.5f, 0}, {20, 1, 20});
    }
    static engine::Ref<engine::Rigidbody> Ball(const std::string& name, engine::Vec3 position,
                                               float radius = 0.5f, float mass = 1.0f) {
        auto obj = engine::GameObject::Create(name);
        obj->transform().SetPosition(position);
        obj->AddComponent<engine::SphereCollider>(radius);
        return obj->AddComponent<engine::Rigidbody>(mass);
    }
    // Each 20 ms frame runs exactly one physics step.
    static void Steps(int n) { Frames(n); }

    std::vector<std::string> lines;
};

}  // namespace physics_test
