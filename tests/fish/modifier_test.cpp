/*
 * Applies modifiers to the player's fish and checks what each changes, for how long, and what is
 * left behind when it ends. The tests enter by three routes: a direct call on the level's manager,
 * the modifier event, and a pick-up object touched in the physics step. Open() must come first,
 * because it builds the level and sets the manager, fish and body used afterwards. Delays are
 * counted in frames of 0.02 s, so 25 frames are half a second.
 */
#include <gtest/gtest.h>

#include "fish/modification_manager.h"
#include "fish/modifier_controller.h"
#include "kit/fish_events/events_manager.h"
#include "player_fixture.h"

using namespace engine;
using fish_test::PlayerSetup;
using fish_test::PlayerTest;

namespace {

struct RepeatCase {
    float modifiedTime;
    int repetitions;
};

class RepeatCountTest : public PlayerTest, public ::testing::WithParamInterface<RepeatCase> {};

}  // namespace

// The counts fit a float counter that starts at 0 and grows by 0.1f while it is not above the
// time. For 0.5 it runs at 0, 0.1 and so on up to 0.5 itself, 6 times; for 1.0 the tenth sum lands
// just above 1, so 10 and not 11. Rounding goes the other way at 3.0, giving 31. Zero still runs
// once, a negative time not at all.
TEST_P(RepeatCountTest, TheLoopRunsOncePerSinglePrecisionTenthUpToTheTime) {
    const RepeatCase& c = GetParam();
    Open();
    modifiers->Modifiying(ModifierType::freezScreen, c.modifiedTime, 0);
    EXPECT_EQ(log.Count("FreezedScreen"), c.repetitions);
    // The counter starts from 0 again for the next pick-up.
    modifiers->Modifiying(ModifierType::freezScreen, c.modifiedTime, 0);
    EXPECT_EQ(log.Count("FreezedScreen"), 2 * c.repetitions);
}

INSTANTIATE_TEST_SUITE_P(Cases, RepeatCountTest,
                         ::testing::Values(RepeatCase{0.5f, 6}, RepeatCase{1.0f, 10}, RepeatCase{2.0f, 20},
                                           RepeatCase{3.0f, 31}, RepeatCase{0.0f, 1}, RepeatCase{-1.0f, 0}));

TEST_F(PlayerTest, TheFreezePanelHidesHalfASecondLaterWhateverThePickUpTime) {
    for (float time : {1.0f, 5.0f}) {
        Open();
        modifiers->Modifiying(ModifierType::freezScreen, time, 0);
        EXPECT_TRUE(freezePanel->activeSelf());
        Frames(24);
        EXPECT_TRUE(freezePanel->activeSelf());
        Frames(1);
        EXPECT_FALSE(freezePanel->activeSelf());
    }
}

// The first undo falls due at frame 25, which is 10 + 15; the second freeze alone would have
// lasted until frame 35.
TEST_F(PlayerTest, ASecondFreezeWithinHalfASecondIsHiddenByTheFirstUndo) {
    Open();
    modifiers->Modifiying(ModifierType::freezScreen, 1.0f, 0);
    Frames(10);
    modifiers->Modifiying(ModifierType::freezScreen, 1.0f, 0);
    Frames(15);
    EXPECT_FALSE(freezePanel->activeSelf());
}

// A time of 1.0 gives 10 repetitions, each adding 2 to z: 3 + 20 = 23.
TEST_F(PlayerTest, SpeedUpAddsItsValueOncePerRepetitionToTheForwardVelocity) {
    Open();
    body->SetVelocity({1, 0, 3});
    modifiers->Modifiying(ModifierType::speedUp, 1.0f, 2.0f);
    EXPECT_EQ(body->velocity(), (Vec3{1, 0, 23}));
    Frames(50);  // nothing is undone
    EXPECT_NEAR(body->velocity().z, 23.0f, 1e-3f);
}

TEST_F(PlayerTest, InvertControlsLastsForTheRestOfTheScene) {
    Open();
    modifiers->Modifiying(ModifierType::invertControls, 0.5f, 0);
    EXPECT_EQ(modifiers->modifier, ModifierType::invertControls);
    modifiers->Modifiying(ModifierType::invertControls, 0.5f, 0);
    Frames(500);
    EXPECT_EQ(modifiers->modifier, ModifierType::invertControls);
}

// The steering value freezScreen is the one the manager already holds after Open(), so finding it
// here means it was not touched.
TEST_F(PlayerTest, DeformerAndShieldChangeNothing) {
    Open({6, 2, {2, 2, 2}});
    for (ModifierType type : {ModifierType::deformer, ModifierType::sheild})
        modifiers->Modifiying(type, 1.0f, 5.0f);
    Frames(100);
    EXPECT_EQ(modifiers->modifier, ModifierType::freezScreen);
    EXPECT_EQ(fish->transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(body->velocity(), Vec3::Zero());
    EXPECT_FALSE(freezePanel->activeSelf());
}

// The size-up ends after 50 frames. Its end resets the scale to 1 even though this fish rests at
// 2, but it must leave alone the kind and model that the gate set in between.
TEST_F(PlayerTest, SizedUpNormalisesToScaleOneAndAGatePassedMeanwhileKeepsItsKindAndModel) {
    Open({6, 2, {2, 2, 2}});
    modifiers->Modifiying(ModifierType::sizedUp, 1.0f, 0);
    EXPECT_EQ(fish->transform().localScale(), (Vec3{1.5f, 1.5f, 1.5f}));
    fish->FishTransformUp();  // a gate passed while sized up
    EXPECT_EQ(fish->fishStatus, FishKind::dolphine);
    Frames(49);
    EXPECT_EQ(fish->transform().localScale(), (Vec3{1.5f, 1.5f, 1.5f}));
    Frames(1);
    EXPECT_EQ(fish->transform().localScale(), (Vec3{1, 1, 1}));  // not the rest scale
    EXPECT_EQ(fish->fishStatus, FishKind::dolphine);
    EXPECT_EQ(fish->currentFish, 3);
    EXPECT_EQ(ActiveModel(), 3);
}

TEST_F(PlayerTest, TheFirstOfTwoSizeUpsToEndNormalisesWhileTheSecondStillRuns) {
    Open();
    modifiers->Modifiying(ModifierType::sizedUp, 1.0f, 0);
    Frames(25);
    modifiers->Modifiying(ModifierType::sizedUp, 1.0f, 0);
    Frames(25);
    EXPECT_EQ(fish->transform().localScale(), (Vec3{1, 1, 1}));
    // The second size-up is due at frame 75. The scale is already 1, so it is enlarged by hand to
    // make that second reset visible.
    fish->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    Frames(25);
    EXPECT_EQ(fish->transform().localScale(), (Vec3{1, 1, 1}));
}

// The size-up would last 250 frames, so the return to scale 2 within 50 comes from eating, not
// from its end.
TEST_F(PlayerTest, EatingWhileSizedUpPulsesBackToTheRestScale) {
    Open({6, 2, {2, 2, 2}});
    modifiers->Modifiying(ModifierType::sizedUp, 5.0f, 0);
    Npc(FishKind::nemo);
    Frames(50);
    EXPECT_EQ(fish->transform().localScale(), (Vec3{2, 2, 2}));
}

TEST_F(PlayerTest, OnlyTheLiveEnabledManagerApplies) {
    Open();
    // A second manager in the scene takes no part while it waits for its removal.
    GameObject::Create("Second")->AddComponent<ModificationManager>();
    EventsManager::OnModifierTriggered().Inovoke(ModifierType::freezScreen, 0.5f, 0);
    // One manager logs 6 for a time of 0.5; 12 would mean the second one had answered too.
    EXPECT_EQ(log.Count("FreezedScreen"), 6);

    modifiers->SetEnabled(false);
    EventsManager::OnModifierTriggered().Inovoke(ModifierType::freezScreen, 0.5f, 0);
    EXPECT_EQ(log.Count("FreezedScreen"), 6);
    modifiers->SetEnabled(true);

    // The manager of an unloaded scene is never reached.
    SceneManager::LoadSceneNow(1);
    Frames(1);
    log.Clear();
    EventsManager::OnModifierTriggered().Inovoke(ModifierType::freezScreen, 0.5f, 0);
    EXPECT_EQ(log.Count("FreezedScreen"), 6);
}

namespace {

// A pick-up on the track whose trigger box overlaps the player at the start.
Ref<GameObject> PickUp(ModifierType type, float time, float value, Vec3 position = {0, 0, 0.5f}) {
    auto pickUp = GameObject::Create("PickUp");
    pickUp->transform().SetPosition(position);
    pickUp->AddComponent<BoxCollider>()->SetIsTrigger(true);
    auto controller = pickUp->AddComponent<ModifierController>();
    controller->modifier = std::make_shared<Modifier>();
    controller->modifier->modifierSetup = ModifierSetup{type, time, value, nullptr};
    return pickUp;
}

}  // namespace

TEST_F(PlayerTest, APlayerContactAppliesThePickUpOnceAndRemovesItATenthOfASecondLater) {
    Open();
    auto pickUp = PickUp(ModifierType::freezScreen, 0.5f, 0);
    Frames(1);
    EXPECT_EQ(log.Count("FreezedScreen"), 6);
    // The contact came in the first frame, so the removal is due five frames after it. The count
    // stays at 6 although the two still overlap.
    Frames(4);
    EXPECT_TRUE(pickUp);
    Frames(1);
    EXPECT_FALSE(pickUp);
    EXPECT_EQ(log.Count("FreezedScreen"), 6);
}

TEST_F(PlayerTest, APickUpIgnoresContactsNotTaggedPlayer) {
    Open();
    // The level tags the player as it is built, so the tag can only be changed after Open().
    fish->gameObject().tag = "Untagged";
    auto pickUp = PickUp(ModifierType::freezScreen, 0.5f, 0);
    Frames(20);
    EXPECT_TRUE(pickUp);
    EXPECT_EQ(log.Count("FreezedScreen"), 0);
}

TEST_F(PlayerTest, AKindWithoutAnEffectStillConsumesThePickUp) {
    Open();
    auto pickUp = PickUp(ModifierType::sheild, 3.0f, 1.0f);
    Frames(6);
    EXPECT_FALSE(pickUp);
}

TEST_F(PlayerTest, EachEnteringPlayerColliderAppliesThePickUpAgain) {
    Open();
    auto second = GameObject::Create("Tail");
    second->tag = "Player";
    // This sphere spans z 0.5 to 1.5 and so reaches into the pick-up's box around 0.5. Both bodies
    // enter before the pick-up is removed, giving 2 x 6 = 12.
    second->transform().SetPosition({0, 0, 1});
    second->AddComponent<SphereCollider>(0.5f);
    second->AddComponent<Rigidbody>()->SetUseGravity(false);
    PickUp(ModifierType::freezScreen, 0.5f, 0);
    Frames(3);
    EXPECT_EQ(log.Count("FreezedScreen"), 12);
}
