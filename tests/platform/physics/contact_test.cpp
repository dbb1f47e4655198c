#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "physics_fixture.h"

using namespace engine;
using physics_test::ContactLog;
using physics_test::PhysicsTest;
namespace TestLayers = physics_test::TestLayers;

namespace {

int CountOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

struct Thrower : Component {
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
};

// Reads what a gate contact needs from the other collider: its tag, its parent and its components.
struct Inspector : Component {
    std::string seen;
    void OnTriggerEnter(Collider& other) override {
        Transform* parent = other.transform().parent();
        seen = other.gameObject().tag + "/" + (parent ? parent->gameObject().name : "-") + "/" +
               (other.GetComponent<ContactLog>() ? "log" : "none");
    }
};

class ContactTest : public PhysicsTest {
  protected:
    // A gate: a static trigger box spanning z 4.5..5.5 under a parent object, and a ball flying
    // through it along z at 5 units per second (0.1 per step), gravity off.
    void BuildGate() {
        auto root = GameObject::Create("GateRoot");
        gate = GameObject::Create("Gate", &root->transform());
        gate->tag = "ModUpgrade";
        gate->transform().SetPosition({0, 0, 5});
        gateCollider = gate->AddComponent<BoxCollider>(Vec3{2, 2, 1});
        gateCollider->SetIsTrigger(true);
        gate->AddComponent<ContactLog>(&lines, "gate");
        ball = Ball("Ball", {0, 0, 0});
        ball->SetUseGravity(false);
        ball->SetVelocity({0, 0, 5});
        ball->gameObject().AddComponent<ContactLog>(&lines, "ball");
    }
    // Steps until the ball has entered the gate, then stops it inside.
    void StopInsideGate() {
        for (int i = 0; i < 60 && CountOf(lines, "ball enter Gate") == 0; ++i) Steps(1);
        ASSERT_EQ(CountOf(lines, "ball enter Gate"), 1);
        ball->transform().SetPosition({0, 0, 5});
        ball->SetVelocity({});
        Steps(1);
        lines.clear();
    }

  public:  // read by the table's actions
    Ref<GameObject> gate;
    Ref<BoxCollider> gateCollider;
    Ref<Rigidbody> ball;
};

}  // namespace

TEST_F(ContactTest, TriggerEntersOnceStaysEveryStepAndExitsOnLeaving) {
    BuildGate();
    std::vector<int> enterSteps, staySteps, exitSteps;
    for (int step = 0; step < 100; ++step) {
        lines.clear();
        Steps(1);
        for (const auto& l : lines) {
            if (l == "ball enter Gate") enterSteps.push_back(step);
            if (l == "ball stay Gate") staySteps.push_back(step);
            if (l == "ball exit Gate") exitSteps.push_back(step);
        }
        // Both objects hear the same event in the same step.
        EXPECT_EQ(CountOf(lines, "ball enter Gate"), CountOf(lines, "gate enter Ball"));
        EXPECT_EQ(CountOf(lines, "ball stay Gate"), CountOf(lines, "gate stay Ball"));
        EXPECT_EQ(CountOf(lines, "ball exit Gate"), CountOf(lines, "gate exit Ball"));
    }
    ASSERT_EQ(enterSteps.size(), 1u);
    ASSERT_EQ(exitSteps.size(), 1u);
    // Step k finds the ball at z = 0.1 k: the shapes overlap while the centre is within z 4..6, so
    // the enter comes at step 41 and the exit at step 61, once the gap has opened.
    EXPECT_NEAR(enterSteps[0], 41, 1);
    EXPECT_NEAR(exitSteps[0], 61, 1);
    // Exactly one stay in every step between enter and exit.
    ASSERT_EQ(static_cast<int>(staySteps.size()), exitSteps[0] - enterSteps[0] - 1);
    for (size_t i = 0; i < staySteps.size(); ++i)
        EXPECT_EQ(staySteps[i], enterSteps[0] + 1 + static_cast<int>(i));
}

TEST_F(ContactTest, OverlapIsDecidedByTheShapesNotTheirBoundingBoxes) {
    auto cube = StaticBox("Cube", {0, 0, 5});
    cube->GetComponent<BoxCollider>()->SetIsTrigger(true);
    cube->AddComponent<ContactLog>(&lines, "cube");
    // Passing the cube's edge diagonally: the boxes around the shapes overlap, the shapes stay 0.07 apart.
    ball = Ball("Ball", {0.9f, 0.9f, 0});
    ball->SetUseGravity(false);
    ball->SetVelocity({0, 0, 5});
    Steps(100);
    EXPECT_TRUE(lines.empty()) << lines.front();

    // 0.1 closer, the shapes do meet.
    ball->transform().SetPosition({0.8f, 0.8f, 0});
    Steps(100);
    EXPECT_EQ(CountOf(lines, "cube enter Ball"), 1);
    EXPECT_EQ(CountOf(lines, "cube exit Ball"), 1);
}

TEST_F(ContactTest, ColliderInTheContactShowsItsObjectTagParentAndComponents) {
    BuildGate();
    auto inspector = ball->gameObject().AddComponent<Inspector>();
    Steps(50);
    EXPECT_EQ(inspector->seen, "ModUpgrade/GateRoot/log");
}

TEST_F(ContactTest, TriggerExitsWhenEitherSideIsDisabledDeactivatedOrDestroyed) {
    struct Case {
        const char* name;
        std::function<void(ContactTest&)> action;
        std::vector<std::string> expected;  // lines at the next physics step
    };
    const Case cases[] = {
        {"gate collider disabled",
         [](ContactTest& t) { t.gateCollider->SetEnabled(false); },
         {"ball exit Gate", "gate exit Ball"}},
        {"ball collider disabled",
         [](ContactTest& t) { t.ball->GetComponent<SphereCollider>()->SetEnabled(false); },
         {"ball exit Gate", "gate exit Ball"}},
        {"gate object destroyed", [](ContactTest& t) { Destroy(t.gate); }, {"ball exit Gate"}},
        {"gate parent destroyed",
         [](ContactTest& t) { Destroy(t.gate->transform().parent()->gameObject()); },
         {"ball exit Gate"}},
        {"gate deactivated", [](ContactTest& t) { t.gate->SetActive(false); }, {"ball exit Gate"}},
        {"ball deactivated",
         [](ContactTest& t) { t.ball->gameObject().SetActive(false); },
         {"gate exit Ball"}},
        {"ball body disabled",
         [](ContactTest& t) { t.ball->SetEnabled(false); },
         {"ball exit Gate", "gate exit Ball"}},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        lines.clear();
        BuildGate();
        StopInsideGate();
        c.action(*this);
        Frames(1, 0.0f);  // end of frame: destruction happens here
        Steps(1);
        std::vector<std::string> got = lines;
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.expected) << c.name;
        lines.clear();
        Steps(5);
        EXPECT_EQ(CountOf(lines, "ball stay Gate") + CountOf(lines, "gate stay Ball"), 0) << c.name;
        EXPECT_EQ(CountOf(lines, "ball exit Gate") + CountOf(lines, "gate exit Ball"), 0) << c.name;
    }
}

TEST_F(ContactTest, ReenabledTriggerEntersAgain) {
    BuildGate();
    StopInsideGate();
    gateCollider->SetEnabled(false);
    gateCollider->SetEnabled(true);
    Steps(1);
    ASSERT_EQ(lines.size(), 4u);
    std::vector<std::string> exits(lines.begin(), lines.begin() + 2), enters(lines.begin() + 2, lines.end());
    std::sort(exits.begin(), exits.end());
    std::sort(enters.begin(), enters.end());
    EXPECT_EQ(exits, (std::vector<std::string>{"ball exit Gate", "gate exit Ball"}));
    EXPECT_EQ(enters, (std::vector<std::string>{"ball enter Gate", "gate enter Ball"}));
}

TEST_F(ContactTest, SolidsCollideOnceHoweverManyContactPointsTheyHave) {
    auto floor = Floor();
    floor->tag = "Track";
    floor->AddComponent<ContactLog>(&lines, "floor");
    auto crate = GameObject::Create("Crate");
    crate->transform().SetPosition({0, 2, 0});
    crate->AddComponent<BoxCollider>();  // lands flat: four contact points
    auto body = crate->AddComponent<Rigidbody>();

    struct NormalProbe : Component {
        Collision last;
        int count = 0;
        void OnCollisionEnter(const Collision& c) override {
            last = c;
            ++count;
        }
    };
    auto probe = crate->AddComponent<NormalProbe>();
    crate->AddComponent<ContactLog>(&lines, "crate");
    Steps(150);
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"crate collide Floor", "floor collide Crate"}));
    ASSERT_EQ(probe->count, 1);
    EXPECT_EQ(probe->last.gameObject().tag, "Track");
    EXPECT_EQ(probe->last.rigidbody, nullptr);
    EXPECT_NEAR(probe->last.normal.y, 1.0f, 1e-3f);  // from the floor towards the crate
    EXPECT_NEAR(body->position().y, 0.5f, 0.02f);
}

TEST_F(ContactTest, SwitchedOffLayerPairGetsNoContact) {
    struct Case {
        const char* name;
        bool trigger;
        bool switchWhileResting;
    };
    const Case cases[] = {{"solid floor", false, false},
                          {"trigger volume", true, false},
                          {"solid floor switched off while resting", false, true}};
    for (const Case& c : cases) {
        Engine::Reset();
        Physics::ResetSettings();
        lines.clear();
        auto floor = Floor();
        floor->layer = TestLayers::Track;
        floor->GetComponent<BoxCollider>()->SetIsTrigger(c.trigger);
        floor->AddComponent<ContactLog>(&lines, "floor");
        auto ball = Ball("Ball", {0, 0.5f, 0});
        ball->gameObject().layer = TestLayers::Player;
        if (!c.switchWhileResting) Physics::SetLayerCollision(TestLayers::Player, TestLayers::Track, false);
        Steps(30);
        if (c.switchWhileResting) {
            EXPECT_NEAR(ball->position().y, 0.5f, 0.01f) << c.name;
            Physics::IgnoreLayerCollision(TestLayers::Track, TestLayers::Player);
            lines.clear();
            Steps(30);
        }
        EXPECT_TRUE(lines.empty()) << c.name << ": " << lines.front();
        EXPECT_LT(ball->position().y, -1.0f) << c.name;  // fell through
        EXPECT_FALSE(Physics::GetLayerCollision(TestLayers::Player, TestLayers::Track));
        EXPECT_TRUE(Physics::GetLayerCollision(TestLayers::Player, Layers::Default));
    }
}

TEST_F(ContactTest, LayerChangedOnTheObjectTakesEffectAtTheNextStep) {
    Physics::SetLayerCollision(TestLayers::Player, TestLayers::Track, false);
    auto floor = Floor();
    floor->layer = TestLayers::Track;
    auto ball = Ball("Ball", {0, 0.5f, 0});
    Steps(30);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.01f);  // Default meets Track
    ball->gameObject().layer = TestLayers::Player;
    Steps(30);
    EXPECT_LT(ball->position().y, -1.0f);
}

TEST_F(ContactTest, ThrowingHandlerIsLoggedAndTheOtherSideStillHearsTheContact) {
    BuildGate();
    ball->gameObject().AddComponent<Thrower>();
    Steps(50);
    EXPECT_EQ(CountOf(lines, "ball enter Gate"), 1);
    EXPECT_EQ(CountOf(lines, "gate enter Ball"), 1);
    EXPECT_EQ(log.Count("Thrower.OnTriggerEnter: boom"), 1);
}

TEST_F(ContactTest, CollidersOnABodyAndItsChildrenRideAlongAndNeverMeetEachOther) {
    // The player's layout: a solid sphere on the body, a trigger volume on a child "Head" object on
    // its own layer, and a solid model box on another child overlapping the sphere.
    auto player = GameObject::Create("Player");
    player->AddComponent<SphereCollider>(0.5f);
    auto body = player->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 5});
    player->AddComponent<ContactLog>(&lines, "player");
    auto head = GameObject::Create("Head", &player->transform());
    head->layer = TestLayers::PlayerHead;
    head->transform().SetLocalPosition({0, 0, 0.5f});
    auto headTrigger = head->AddComponent<BoxCollider>();
    headTrigger->SetIsTrigger(true);
    head->AddComponent<ContactLog>(&lines, "head");
    auto model = GameObject::Create("Model", &player->transform());
    auto modelBox = model->AddComponent<BoxCollider>(Vec3{0.8f, 0.8f, 0.8f});
    auto finish = StaticBox("Finish", {0, 0, 3}, {4, 4, 0.2f});
    finish->GetComponent<BoxCollider>()->SetIsTrigger(true);
    EXPECT_EQ(headTrigger->attachedRigidbody(), body.Get());
    EXPECT_EQ(modelBox->attachedRigidbody(), body.Get());

    Steps(35);  // the head's front reaches the finish at step 19, the sphere's at step 24
    EXPECT_NEAR(body->position().z, 3.5f, 1e-4f);  // nothing of its own pushed it
    EXPECT_NEAR(head->transform().position().z, 4.0f, 1e-4f);
    EXPECT_EQ(CountOf(lines, "head enter Finish"), 1);
    // The body's object hears its own colliders' contacts and those of its children: sphere, model, head.
    EXPECT_EQ(CountOf(lines, "player enter Finish"), 3);
    for (const auto& l : lines) EXPECT_EQ(l.find("enter Player"), std::string::npos) << l;
    for (const auto& l : lines) EXPECT_EQ(l.find("enter Head"), std::string::npos) << l;

    // Taken out from under the body, the model stays behind as a static collider.
    model->transform().SetParent(nullptr);
    Steps(5);
    EXPECT_EQ(modelBox->attachedRigidbody(), nullptr);
    EXPECT_NEAR(model->transform().position().z, 3.5f, 1e-4f);
}
