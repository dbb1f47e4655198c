/*
 * Drives the player fish through contacts with other fish, gates, finish volumes and empty health,
 * and checks what reaches the score, health, sound, vibration and menu. Tests open a level with a
 * form count, a starting form and sometimes a rest scale, place an object, then step frames so
 * that physics reports the contact. Game over follows 25 frames (0.5 s) after its cause, so checks
 * for it run past that delay. A Ref turns false once its object is destroyed, which is how removal
 * is seen.
 */
#include "fish/interaction_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "kit/fish_events/events_manager.h"
#include "player_fixture.h"

using namespace engine;
using fish_test::PlayerSetup;
using fish_test::PlayerTest;

namespace {

constexpr float kStartHealth = 50.0f;

// Both gains grow with the inner forms, forms minus 2: six forms give 4 x 2 = 8 points and 4
// health, three give 2 and 1, two give nothing.
struct EatCase {
    int forms;
    int playerForm;
    FishKind other;
    int score;  // gained by eating; -1: the player dies
    float health;
};

class EatTest : public PlayerTest, public ::testing::WithParamInterface<EatCase> {};

}  // namespace

TEST_P(EatTest, ScoresOneStepPerInnerFormOrDiesOnALargerFish) {
    const EatCase& c = GetParam();
    Open({c.forms, c.playerForm});
    auto other = Npc(c.other);
    Frames(1);

    EXPECT_EQ(Poofs(), 1);
    EXPECT_EQ(EatSounds(), 1);
    if (c.score >= 0) {
        EXPECT_FALSE(other);
        EXPECT_EQ(menu.ui->levelScore, c.score);
        EXPECT_FLOAT_EQ(menu.health->currentHealth, kStartHealth + c.health);
        EXPECT_EQ(Vibration::RequestCount(), 1);
        EXPECT_EQ(Vibration::LastMilliseconds(), 20);
        Frames(50);
        EXPECT_FALSE(menu.GameOverShown());
    } else {
        EXPECT_TRUE(other);  // left in place
        EXPECT_EQ(menu.ui->levelScore, 0);
        EXPECT_EQ(Vibration::RequestCount(), 0);
        // The models vanish in the frame of contact; the menu waits until frame 26, counting the
        // contact as frame 1.
        for (auto& model : models) EXPECT_FALSE(model->activeSelf());
        Frames(24);
        EXPECT_FALSE(menu.GameOverShown());
        Frames(1);
        EXPECT_TRUE(menu.GameOverShown());
        EXPECT_EQ(menu.player->stops, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EatTest,
                         ::testing::Values(EatCase{6, 3, FishKind::dolphine, 8, 4},  // the same kind is eaten
                                           EatCase{6, 5, FishKind::nemo, 8, 4},
                                           EatCase{3, 2, FishKind::dorry, 2, 1},
                                           EatCase{2, 1, FishKind::nemo, 0, 0},  // two forms pay nothing
                                           EatCase{6, 0, FishKind::dorry, -1, 0},
                                           EatCase{6, 4, FishKind::whale, -1, 0}));

namespace {

// What the eating event sees when it is raised.
struct AtEatingEvent {
    // -1 means the event was never raised, which a count of 0 puffs could not show.
    static inline int puffs = -1;
    static inline int score = -1;
    static void Record() {
        puffs = 0;
        for (const auto& obj : SceneManager::GetActiveScene().objects()) puffs += obj->name == "Poof(Clone)";
        score = UIManager::instance->levelScore;
    }
};

}  // namespace

TEST_F(PlayerTest, ThePuffComesFirstThenTheEatingEventThenTheMeal) {
    Open({6, 3});
    EventsManager::OnEatingFish().AddListener(&AtEatingEvent::Record);
    Npc(FishKind::nemo);
    Frames(1);
    EventsManager::OnEatingFish().RemoveListener(&AtEatingEvent::Record);
    EXPECT_EQ(AtEatingEvent::puffs, 1);
    // Score 0 inside the listener and 8 afterwards shows that the points are added after the event
    // is raised.
    EXPECT_EQ(AtEatingEvent::score, 0);
    EXPECT_EQ(menu.ui->levelScore, 8);
}

TEST_F(PlayerTest, SizedUpClearsAnyFishForNothingButThePuffAndTheSound) {
    Open({6, 0, {2, 2, 2}});
    fish->fishStatus = FishKind::sizedUp;
    auto whale = Npc(FishKind::whale);
    Frames(1);
    EXPECT_FALSE(whale);
    EXPECT_EQ(Poofs(), 1);
    EXPECT_EQ(EatSounds(), 1);
    EXPECT_EQ(menu.ui->levelScore, 0);
    EXPECT_FLOAT_EQ(menu.health->currentHealth, kStartHealth);
    EXPECT_EQ(Vibration::RequestCount(), 0);
    // Checked in each frame, because a pulse would be back at the rest scale by the end and go
    // unnoticed.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        ASSERT_EQ(fish->transform().localScale(), (Vec3{2, 2, 2}));
    }
}

TEST_F(PlayerTest, EatingPulsesTheScaleFromTheRestScaleAndBack) {
    Open({6, 2, {2, 2, 2}});
    Npc(FishKind::nemo);
    // Tracks the peak by x, the axis that stretches most: from 2 it gains 0.5, while y and z gain
    // 0.1.
    Vec3 widest{};
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        Vec3 s = fish->transform().localScale();
        if (s.x > widest.x) widest = s;
    }
    EXPECT_NEAR(widest.x, 2.5f, 1e-4f);
    EXPECT_NEAR(widest.y, 2.1f, 1e-4f);
    EXPECT_NEAR(widest.z, 2.1f, 1e-4f);
    EXPECT_EQ(fish->transform().localScale(), (Vec3{2, 2, 2}));
}

TEST_F(PlayerTest, ThePuffAppearsAtTheFishWithNoParent) {
    Open();
    fish->transform().SetPosition({3, 1, 2});
    fish->ChangeFishNext();
    auto puff = FindGameObject("Poof(Clone)");
    ASSERT_TRUE(puff);
    // Without a parent, the puff stays where the change happened instead of swimming along with
    // the fish.
    EXPECT_EQ(puff->transform().parent(), nullptr);
    EXPECT_EQ(puff->transform().position(), (Vec3{3, 1, 2}));
}

namespace {

// A form change at a gate makes one puff, so the puff count also reveals a second step from the
// same gate. At the last form the gate is used up without a puff; a downgrade from the first ends
// the run and leaves currentFish at 0.
struct GateCase {
    int startForm;
    const char* tag;
    int formAfter;
    int puffs;
    bool dies;
};

class GateTest : public PlayerTest, public ::testing::WithParamInterface<GateCase> {};

}  // namespace

TEST_P(GateTest, OnePassThroughAGateStepsTheFormOnceAndRemovesTheWholeGate) {
    const GateCase& c = GetParam();
    Open({6, c.startForm});
    auto gate = Gate(c.tag, 2.0f);
    Swim();
    Frames(50);  // through the gate and well past it

    EXPECT_FALSE(gate);
    EXPECT_EQ(Poofs(), c.puffs);
    EXPECT_EQ(fish->currentFish, c.formAfter);
    EXPECT_EQ(fish->fishStatus, static_cast<FishKind>(c.formAfter));
    if (c.dies) {
        EXPECT_EQ(ActiveModel(), -1);
        EXPECT_TRUE(menu.GameOverShown());
    } else {
        EXPECT_EQ(ActiveModel(), c.formAfter);
        EXPECT_FALSE(menu.GameOverShown());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GateTest,
                         ::testing::Values(GateCase{0, "ModUpgrade", 1, 1, false},
                                           GateCase{5, "ModUpgrade", 5, 0, false},  // last form: no change
                                           GateCase{3, "ModDegrade", 2, 1, false},
                                           GateCase{0, "ModDegrade", 0, 0,
                                                    true}));  // first form: the run ends

TEST_F(PlayerTest, AGateColliderWithoutAParentIsReportedAndLeavesTheGameRunning) {
    Open({6, 1});
    auto loose = Volume("ModUpgrade", {0, 0, 0}, {2, 2, 2});
    Frames(1);
    EXPECT_EQ(fish->currentFish, 2);  // the step comes before the gate lookup
    EXPECT_EQ(log.CountContaining("has no parent gate object"), 1);
    // Later frames must not step the form again; only the entering contact counts.
    Frames(5);
    EXPECT_EQ(fish->currentFish, 2);
}

namespace {

struct BrowseCase {
    int startForm;
    bool next;
    int formAfter;
};

class BrowseTest : public PlayerTest, public ::testing::WithParamInterface<BrowseCase> {};

}  // namespace

TEST_P(BrowseTest, EveryPressPuffsAndStepsWhereThereIsAForm) {
    const BrowseCase& c = GetParam();
    Open({6, c.startForm});
    if (c.next)
        fish->ChangeFishNext();
    else
        fish->ChangeFishPrevious();
    // Unlike a gate, a press puffs even at the ends of the range, where the form stays the same.
    EXPECT_EQ(Poofs(), 1);
    EXPECT_EQ(fish->currentFish, c.formAfter);
    EXPECT_EQ(fish->fishStatus, static_cast<FishKind>(c.formAfter));
    EXPECT_EQ(ActiveModel(), c.formAfter);
    Frames(50);
    EXPECT_FALSE(menu.GameOverShown());  // browsing below the first form never ends the run
}

INSTANTIATE_TEST_SUITE_P(Cases, BrowseTest,
                         ::testing::Values(BrowseCase{2, true, 3}, BrowseCase{2, false, 1},
                                           BrowseCase{5, true, 5}, BrowseCase{0, false, 0}));

TEST_F(PlayerTest, TheFinishRequestsLevelCompleteOnEveryPhysicsStepInside) {
    Open();
    auto finish = Volume("Finish", {0, 0, 0}, {3, 3, 3});
    Frames(1);  // the step in which the fish enters
    // Taken after the entering step; the five frames that follow add one line each, from one
    // physics step per frame.
    const int before = log.Count("Game Object Name: Finish");
    Frames(5);
    EXPECT_EQ(log.Count("Game Object Name: Finish"), before + 5);
    finish->SetActive(false);
    Frames(5);
    EXPECT_EQ(log.Count("Game Object Name: Finish"), before + 5);
    // The win flag follows 2 s after the first of these requests (the step after the entering one).
    Frames(90);
    EXPECT_FALSE(menu.ui->winner);
    // The first request came in frame 2. This is frame 102 (1 + 5 + 5 + 90 + 1), 100 frames or 2 s
    // later; switching the finish off did not cancel it.
    Frames(1);
    EXPECT_TRUE(menu.ui->winner);
}

TEST_F(PlayerTest, AFinishPointGoesWhenTheFishLeavesItNotWhenItEnters) {
    Open();
    auto point = Volume("FinishPoint", {0, 0, 1}, {2, 2, 2});
    Frames(10);
    EXPECT_TRUE(point);
    fish->transform().SetPosition({0, 0, 10});
    Frames(2);
    EXPECT_FALSE(point);
}

TEST_F(PlayerTest, HealthAtExactlyZeroEndsTheRunInEveryFrame) {
    Open({6, 2});
    menu.health->currentHealth = 0.0f;
    Frames(1);
    EXPECT_EQ(ActiveModel(), -1);
    Frames(24);
    EXPECT_EQ(menu.player->stops, 0);
    // Frame 1 starts a delay that ends in frame 26 and frame 2 one that ends in frame 27, so the
    // stops arrive one per frame.
    Frames(1);
    EXPECT_EQ(menu.player->stops, 1);
    Frames(1);
    EXPECT_EQ(menu.player->stops, 2);  // the request repeats while health stays at 0
}

TEST_F(PlayerTest, HealthBelowZeroEndsTheRunOnlyOnceItIsPutBackOnZero) {
    Open({6, 2});
    menu.health->currentHealth = -1.0f;
    Frames(50);
    EXPECT_EQ(ActiveModel(), 2);
    EXPECT_FALSE(menu.GameOverShown());
    // The end check needs exactly 0, so -1 passes unnoticed. ModifyHealth ignores the 2 and writes
    // 0; one frame notices it and 25 more run the delay.
    menu.health->ModifyHealth(2.0f);  // out of range: back onto 0
    Frames(26);
    EXPECT_EQ(ActiveModel(), -1);
    EXPECT_TRUE(menu.GameOverShown());
}

TEST_F(PlayerTest, TheEatingSoundPlaysOnlyWhileItsComponentIsEnabled) {
    Open();
    EventsManager::OnEatingFish().Invoke();
    EXPECT_EQ(EatSounds(), 1);
    eatSound->SetEnabled(false);
    EventsManager::OnEatingFish().Invoke();
    EXPECT_EQ(EatSounds(), 1);
    // A sound component of an unloaded scene is never reached.
    eatSound->SetEnabled(true);
    SceneManager::LoadSceneNow(1);
    // Clearing first leaves only the new scene's sound to count; an answer from the old component
    // as well would make it 2.
    sound->ClearRecords();
    EventsManager::OnEatingFish().Invoke();
    EXPECT_EQ(EatSounds(), 1);
}
