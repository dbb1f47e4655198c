#include "fish/modification_manager.h"

#include <gtest/gtest.h>

#include "platform/core/objects.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class ModificationManagerTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A level scene whose manager starts from the scene's steering value.
        SceneManager::RegisterScene(1, "Level", [] {
            auto m = GameObject::Create("Modifiers");
            ConstructionScope scope;  // wired before it wakes, as a scene file would be
            m->AddComponent<ModificationManager>()->modifier = ModifierType::freezScreen;
        });
    }
};

}  // namespace

TEST_F(ModificationManagerTest, ASecondManagerInTheSceneRemovesItselfAndTheFirstStays) {
    SceneManager::LoadSceneNow(1);
    auto first = ModificationManager::Instance;
    ASSERT_TRUE(first);
    auto holder = GameObject::Create("Second");
    auto second = holder->AddComponent<ModificationManager>();
    Frames(1);
    EXPECT_TRUE(ModificationManager::Instance.Is(first));
    EXPECT_FALSE(second);
    EXPECT_TRUE(holder);  // only the component goes, not its object
}

TEST_F(ModificationManagerTest, ANewSceneBringsAFreshManagerWithItsOwnSteeringState) {
    SceneManager::LoadSceneNow(1);
    auto first = ModificationManager::Instance;
    first->modifier = ModifierType::invertControls;
    SceneManager::LoadScene(1);
    Frames(1);
    ASSERT_TRUE(ModificationManager::Instance);
    EXPECT_FALSE(ModificationManager::Instance.Is(first));
    EXPECT_EQ(ModificationManager::Instance->modifier, ModifierType::freezScreen);
}
