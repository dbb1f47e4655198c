/*
 * Checks that collision shapes keep up with the objects that carry them: scale, parent, position,
 * active state, enabled flag, radius and centre. Each test goes through a table of cases, resets
 * the engine for each, lets a ball fall or rest and reads its height after a number of physics
 * steps. The ball has radius 0.5, so a resting height tells which surface holds it, while a height
 * below -1 means that it fell past.
 */
#include <gtest/gtest.h>

#include <functional>

#include "physics_fixture.h"

using namespace engine;
using physics_test::ContactLog;
using physics_test::PhysicsTest;

TEST_F(PhysicsTest, ScaledBoxBlocksOverItsWholeScaledLength) {
    struct Case {
        Vec3 drop;
        bool viaParent;
        bool blocked;
    };
    // A unit box scaled to 4 x 1 x 15 (top at y 0.5), as a pooled connector is; directly or by its parent.
    const Case cases[] = {
        {{0, 2, -7.2f}, false, true}, {{0, 2, 0}, false, true},     {{1.8f, 2, 7.2f}, false, true},
        {{0, 2, 8.2f}, false, false}, {{2.7f, 2, 0}, false, false}, {{0, 2, -7.2f}, true, true},
        {{0, 2, 7.2f}, true, true},   {{0, 2, 8.2f}, true, false},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        if (c.viaParent) {
            auto parent = GameObject::Create("Connector");
            parent->transform().SetLocalScale({4, 1, 15});
            auto child = GameObject::Create("Piece", &parent->transform());
            // The box itself stays at unit size and scale, so only the parent's scale can stretch
            // it.
            child->AddComponent<BoxCollider>();
        } else {
            StaticBox("Connector", {0, 0, 0}, {1, 1, 1}, {4, 1, 15});
        }
        auto ball = Ball("Ball", c.drop);
        ball->SetConstraints(RigidbodyConstraints::FreezeRotation);
        Steps(80);
        if (c.blocked)
            EXPECT_NEAR(ball->position().y, 1.0f, 0.02f)
                << c.drop.x << "," << c.drop.z << " parent " << c.viaParent;
        else
            EXPECT_LT(ball->position().y, -1.0f) << c.drop.x << "," << c.drop.z << " parent " << c.viaParent;
    }
}

TEST_F(PhysicsTest, StaticColliderFollowsItsTransformAndActiveState) {
    struct Case {
        const char* name;
        std::function<void(GameObject& floor, GameObject& holder)> setup;
        std::function<void(GameObject& floor, GameObject& holder)> change;
        bool blocked;
    };
    // A floor piece under a holder object starts 10 units aside or in place; the ball drops at x 0.
    const Case cases[] = {
        {"moved into place",
         [](GameObject& f, GameObject&) {
             f.transform().SetPosition({10, -0.5f, 0});
         },
         [](GameObject& f, GameObject&) {
             f.transform().SetPosition({0, -0.5f, 0});
         },
         true},
        {"holder moved",
         [](GameObject&, GameObject& h) {
             // Only the holder moves here; the floor's local position stays the same, so its
             // collider has to follow a change made to its parent.
             h.transform().SetPosition({10, 0, 0});
         },
         [](GameObject&, GameObject& h) {
             h.transform().SetPosition({0, 0, 0});
         },
         true},
        {"moved away", [](GameObject&, GameObject&) {},
         [](GameObject& f, GameObject&) {
             f.transform().SetPosition({10, -0.5f, 0});
         },
         false},
        {"activated", [](GameObject& f, GameObject&) { f.SetActive(false); },
         [](GameObject& f, GameObject&) { f.SetActive(true); }, true},
        {"deactivated", [](GameObject&, GameObject&) {},
         [](GameObject& f, GameObject&) { f.SetActive(false); }, false},
        {"collider disabled", [](GameObject&, GameObject&) {},
         [](GameObject& f, GameObject&) { f.GetComponent<BoxCollider>()->SetEnabled(false); }, false},
        {"collider enabled",
         [](GameObject& f, GameObject&) { f.GetComponent<BoxCollider>()->SetEnabled(false); },
         [](GameObject& f, GameObject&) { f.GetComponent<BoxCollider>()->SetEnabled(true); }, true},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        // The list belongs to the fixture and not to the engine, so Engine::Reset does not empty
        // it.
        lines.clear();
        auto holder = GameObject::Create("Holder");
        auto floor = GameObject::Create("Floor", &holder->transform());
        floor->transform().SetLocalPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>(Vec3{4, 1, 4});
        // The setup runs before the ball exists and the change while it falls, so the collider has
        // to be updated in a world that is already being stepped.
        c.setup(*floor, *holder);
        auto ball = Ball("Ball", {0, 1.5f, 0});
        ball->gameObject().AddComponent<ContactLog>(&lines, "ball");
        Steps(3);  // still in the air
        c.change(*floor, *holder);
        Steps(60);
        if (c.blocked) {
            EXPECT_NEAR(ball->position().y, 0.5f, 0.02f) << c.name;
            // Exactly one line: the ball meets the floor once, and changing the floor in mid-fall
            // adds no contact of its own.
            EXPECT_EQ(lines, (std::vector<std::string>{"ball collide Floor"})) << c.name;
        } else {
            EXPECT_LT(ball->position().y, -1.0f) << c.name;
        }
    }
}

TEST_F(PhysicsTest, SphereGrowsWithItsRadiusAndItsObjectsScale) {
    struct Case {
        const char* name;
        std::function<void(Rigidbody&)> change;
        float restingHeight;
    };
    // Radius 1 rests at 1.0, and scale 1.5 turns radius 0.5 into 0.75. A centre 0.25 below the
    // body also leaves the body at 0.5 + 0.25 = 0.75.
    const Case cases[] = {
        {"radius set to 1", [](Rigidbody& b) { b.GetComponent<SphereCollider>()->SetRadius(1.0f); }, 1.0f},
        {"object scaled by 1.5",
         [](Rigidbody& b) {
             b.transform().SetLocalScale({1.5f, 1.5f, 1.5f});
         },
         0.75f},
        {"centre lowered",
         [](Rigidbody& b) {
             b.GetComponent<SphereCollider>()->SetCenter({0, -0.25f, 0});
         },
         0.75f},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        Floor();
        auto ball = Ball("Ball", {0, 0.5f, 0});
        ball->SetConstraints(RigidbodyConstraints::FreezeRotation);
        Steps(20);
        // The change must meet a ball already at rest. If it is not, the ASSERT ends the whole
        // test, including the cases still to come.
        ASSERT_NEAR(ball->position().y, 0.5f, 0.01f) << c.name;
        c.change(*ball);
        // The changed sphere now reaches into the floor, so these steps have to push the ball up
        // to its new height.
        Steps(60);
        EXPECT_NEAR(ball->position().y, c.restingHeight, 0.02f) << c.name;
    }
}
