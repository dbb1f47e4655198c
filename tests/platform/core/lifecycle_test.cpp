/*
 * Checks when the engine calls a component's callbacks, when destruction takes effect and what
 * references and typed lookups report afterwards. Small component types append their callbacks to
 * one shared list, which the fixture empties before each test. Adding a component to an active
 * object runs Awake and OnEnable at once, while Start and the update callbacks wait for Frames to
 * advance the engine. Tests therefore clear the list between steps to look at one phase alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/objects.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

struct Recorder : Component {
    std::string id;
    // The id prefixes the entries, so recorders on different objects can be told apart in the one
    // list.
    explicit Recorder(std::string i = "r") : id(std::move(i)) {}
    void Awake() override { calls.push_back(id + ".Awake"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void Update() override { calls.push_back(id + ".Update"); }
    void FixedUpdate() override { calls.push_back(id + ".FixedUpdate"); }
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

struct Spawner : Component {
    void Update() override {
        // The frame check limits this to one object; without it another recorder would be made on
        // later updates as well.
        if (Time::frameCount() == 1) GameObject::Create("late")->AddComponent<Recorder>("b");
    }
};

struct Wired : Component {
    // Starts at -1 so that an Awake that never ran differs from one that ran before value was set,
    // which would record 0.
    int seenAtAwake = -1;
    int value = 0;
    void Awake() override { seenAtAwake = value; }
};

struct Holder : Component {};

struct Base : Component {};
// Answers lookups for Base as well as for Derived.
struct Derived : Base {};
struct Other : Component {};

struct Faulty : Component {
    // The message has to turn up in the log behind the component's type and method name.
    void Update() override { throw std::out_of_range("Index was outside the bounds of the array."); }
};

class LifecycleTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
};

}  // namespace

TEST_F(LifecycleTest, CallbacksRunInEngineOrder) {
    auto obj = GameObject::Create("a");
    obj->AddComponent<Recorder>("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    calls.clear();
    Frames(1);  // one 20 ms frame: one fixed step
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    calls.clear();
    Destroy(obj);
    EXPECT_TRUE(obj);  // destruction waits for the end of the frame
    Frames(1);
    EXPECT_FALSE(obj);
    // An object marked for destruction still gets its full round of updates in that frame;
    // OnDisable and OnDestroy follow after LateUpdate.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable",
                                               "a.OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectMadeDuringAFrameStartsBeforeItsFirstUpdate) {
    GameObject::Create("spawner")->AddComponent<Spawner>();
    // The object is made during the first frame's Update and gets nothing more in that frame; its
    // Start and one full round of updates come in the second.
    Frames(2);
    std::vector<std::string> expected{"b.Awake",       "b.OnEnable", "b.Start",
                                      "b.FixedUpdate", "b.Update",   "b.LateUpdate"};
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, AwakeWaitsUntilTheConstructionScopeHasWiredFields) {
    Ref<Wired> w;
    {
        ConstructionScope scope;
        w = GameObject::Create("w")->AddComponent<Wired>();
        // Outside a construction scope Awake would already have run inside AddComponent and
        // recorded 0.
        w->value = 7;
    }
    EXPECT_EQ(w->seenAtAwake, 7);
}

TEST_F(LifecycleTest, DeactivationDisablesChildrenAndReactivationEnablesThem) {
    auto parent = GameObject::Create("p");
    auto child = GameObject::Create("c", &parent->transform());
    child->AddComponent<Recorder>("c");
    calls.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // A frame passes while the parent is inactive, and the child must get neither Start nor an
    // update from it.
    Frames(1);
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    auto obj = GameObject::Create("x");
    obj->SetActive(false);
    // Adding to an inactive object calls nothing; Awake is put off, not skipped.
    obj->AddComponent<Recorder>("x");
    EXPECT_TRUE(calls.empty());
    obj->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
}

TEST_F(LifecycleTest, ErrorInOneComponentIsLoggedAndTheOthersStillRun) {
    // The faulty object is made first, so an exception that escaped its Update could cost the
    // other its turn.
    GameObject::Create("bad")->AddComponent<Faulty>();
    GameObject::Create("good")->AddComponent<Recorder>("g");
    Frames(1);
    EXPECT_EQ(log.Count("Faulty.Update: Index was outside the bounds of the array."), 1);
    EXPECT_EQ(log.Lines().back().level, LogLevel::Error);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "g.Update"), calls.end());
}

TEST_F(LifecycleTest, ReferenceToDestroyedObjectReadsAbsentAndThrowsWhenUsed) {
    auto obj = GameObject::Create("gone");
    auto rec = obj->AddComponent<Recorder>("gone");
    Destroy(obj);
    Frames(1);
    EXPECT_FALSE(rec);
    EXPECT_TRUE(rec == nullptr);
    EXPECT_THROW(obj->SetActive(true), MissingReferenceError);
    // A reference that was never set fails in the same way as one whose object is gone.
    Ref<Recorder> never;
    EXPECT_THROW(never->Update(), MissingReferenceError);
}

TEST_F(LifecycleTest, DelayedDestroyHappensAfterItsGameTime) {
    auto obj = GameObject::Create("later");
    Destroy(obj, 0.1f);
    // Frames last 20 ms, so four of them reach 0.08 s and the object stays; the fifth reaches 0.1
    // s.
    Frames(4);
    EXPECT_TRUE(obj);
    Frames(1);
    EXPECT_FALSE(obj);
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveObjects) {
    auto hidden = GameObject::Create("hidden");
    hidden->AddComponent<Wired>();
    hidden->SetActive(false);
    EXPECT_FALSE(FindObjectOfType<Wired>());
    // Passing true includes inactive objects in the search.
    EXPECT_TRUE(FindObjectOfType<Wired>(true));
}

// Typed lookups keep their answers between calls; every change of the component list must show.
TEST_F(LifecycleTest, ComponentLookupsFollowChangesOfTheComponentList) {
    auto obj = GameObject::Create("o");
    EXPECT_FALSE(obj->GetComponent<Base>());
    EXPECT_EQ(obj->GetComponentPtr<Other>(), nullptr);
    auto other = obj->AddComponent<Other>();
    auto derived = obj->AddComponent<Derived>();
    EXPECT_TRUE(obj->GetComponent<Base>().Is(derived));  // found through its base
    EXPECT_EQ(obj->GetComponentPtr<Other>(), other.Get());
    auto base = obj->AddComponent<Base>();
    EXPECT_TRUE(obj->GetComponent<Base>().Is(derived));  // the first one added still answers
    // More types asked about than the object keeps answers for.
    EXPECT_FALSE(obj->GetComponent<Holder>());
    EXPECT_FALSE(obj->GetComponent<Wired>());
    EXPECT_FALSE(obj->GetComponent<Recorder>());
    EXPECT_FALSE(obj->GetComponent<Faulty>());
    // After the run of misses, earlier answers may have been pushed out and must be found again
    // correctly.
    EXPECT_TRUE(obj->GetComponent<Derived>().Is(derived));
    EXPECT_EQ(obj->GetComponentPtr<Other>(), other.Get());
    // Destroys only this component; the object lives on, and the Base added later takes over as
    // the answer.
    Destroy(*derived);
    Frames(1);
    EXPECT_TRUE(obj->GetComponent<Base>().Is(base));
    EXPECT_FALSE(obj->GetComponent<Derived>());
    Destroy(obj);
    Frames(1);
    // Using obj-> would throw now, so Raw reaches past that check to show that no old answer
    // survives.
    EXPECT_EQ(obj.Raw()->GetComponentPtr<Other>(), nullptr);
}
