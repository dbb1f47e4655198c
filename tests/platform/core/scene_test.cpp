/*
 * Runs the scene manager, templates and destruction through whole frames and checks what a game
 * sees between them. SetUp registers two scenes whose builders attach counting components, and the
 * loading test compares those shared counters with the active build index. A LoadScene request or
 * a Destroy takes effect when a frame ends, so the checks depend on how many frames ran before
 * them.
 */
#include <gtest/gtest.h>

#include "platform/core/objects.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

int destroyed = 0;
int started = 0;

struct Marker : Component {
    void Start() override { ++started; }
    void OnDestroy() override { ++destroyed; }
};

struct Loader : Component {
    int target = 0;
    void Update() override { SceneManager::LoadScene(target); }
};

class SceneTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The counters outlive a single test, so without this reset exact counts such as started
        // == 1 would depend on which tests ran before.
        destroyed = started = 0;
        SceneManager::RegisterScene(0, "Loader",
                                    [] { GameObject::Create("loader")->AddComponent<Marker>(); });
        SceneManager::RegisterScene(1, "Level", [] {
            GameObject::Create("level")->AddComponent<Marker>();
            auto l = GameObject::Create("switch")->AddComponent<Loader>();
            l->target = 0;
        });
    }
};

}  // namespace

TEST_F(SceneTest, LoadingReplacesTheSceneAtTheEndOfTheFrame) {
    SceneManager::LoadSceneNow(0);
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
    // Held across the load: the reference must turn false once its marker is destroyed.
    auto first = FindObjectOfType<Marker>();
    Frames(1);
    EXPECT_EQ(started, 1);
    SceneManager::LoadScene(1);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(first);
    Frames(1);  // the level's marker starts; its Loader asks for scene 0 at the end of this frame
    // Two, not three: scene 0 is built again at the end of this frame, so its new marker has yet
    // to start.
    EXPECT_EQ(started, 2);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
}

TEST_F(SceneTest, UnknownBuildIndexIsLoggedAndTheSceneStays) {
    SceneManager::LoadSceneNow(0);
    SceneManager::LoadScene(9);
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    EXPECT_EQ(log.CountContaining("build index 9"), 1);
}

TEST_F(SceneTest, TemplatesAreCopiedAndWakeWhenPlaced) {
    struct WhereAmI : Component {
        Vec3 atAwake;
        void Awake() override { atAwake = transform().position(); }
    };
    auto prefab = MakePrefab("Fish", [] {
        auto o = GameObject::Create("Fish");
        o->AddComponent<WhereAmI>();
        return o;
    });
    auto a = Instantiate(*prefab, {1, 2, 3}, Quat::Identity());
    auto b = Instantiate(*prefab, {4, 5, 6}, Quat::Identity());
    EXPECT_FALSE(a.Is(b));
    EXPECT_EQ(a->name, "Fish(Clone)");
    // Awake has to run after the copy is placed; run earlier, it would not record {4, 5, 6}.
    EXPECT_EQ(b->GetComponent<WhereAmI>()->atAwake, Vec3(4, 5, 6));
}

// Objects destroyed one hierarchy after another leave the scene's list together: whatever reads
// the list next sees only the live ones, in the order they were made.
TEST_F(SceneTest, ManyDestroyedObjectsLeaveAndTheRestKeepTheirOrder) {
    std::vector<Ref<GameObject>> made;
    for (int i = 0; i < 3000; ++i) {
        made.push_back(GameObject::Create(std::to_string(i)));
        GameObject::Create("child", &made.back()->transform());
    }
    for (int i = 1; i < 3000; i += 2) Destroy(made[static_cast<size_t>(i)]);
    Frames(1);
    const auto& objects = Engine::ActiveScene().objects();
    ASSERT_EQ(objects.size(), 3000u);  // 1500 roots and their children
    // Roots and children alternate because each child is made right after its root. With the odd
    // pairs gone, root 2 and its child move from positions 4 and 5 to 2 and 3, so the root at even
    // position i is named i.
    for (size_t i = 0; i < objects.size(); i += 2) {
        EXPECT_EQ(objects[i]->name, std::to_string(i)) << i;
        EXPECT_EQ(objects[i + 1]->name, "child") << i;
    }
    EXPECT_EQ(Engine::ActiveScene().rootObjects().size(), 1500u);
    EXPECT_FALSE(made[1]);
}
