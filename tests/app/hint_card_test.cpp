// A level that brings in a mechanic shows its hint card when the run starts, for a few seconds;
// a level that brings in nothing shows none.
#include <gtest/gtest.h>

#include "game_run.h"
#include "platform/core/objects.h"
#include "platform/ui/text.h"

namespace {

using game_test::GameRun;

class HintCardRun : public GameRun {
  protected:
    // The card under the HUD (found while the HUD is hidden too), or null.
    engine::GameObject* Card() {
        engine::Transform* card = Menu().HUD->transform().Find("HintCard");
        return card ? &card->gameObject() : nullptr;
    }
};

TEST_F(HintCardRun, ShowsItsLineWhenTheRunStartsThenGoes) {
    harness.LoadScene(3);  // brings in the gaps
    harness.Step(5);
    engine::GameObject* card = Card();
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->activeInHierarchy()) << "shown on the title";
    TapPlay();
    harness.Step();
    ASSERT_TRUE(card->activeInHierarchy());
    auto caption = card->transform().Find("Caption");
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->gameObject().GetComponent<engine::Text>()->text, "STAY ON THE BRIDGE");
    harness.Step(static_cast<int>(2.0f / kFrame));
    EXPECT_TRUE(card->activeInHierarchy()) << "gone too soon to be read";
    harness.Step(static_cast<int>(3.0f / kFrame));
    EXPECT_FALSE(card->activeInHierarchy()) << "still over the track";
}

TEST_F(HintCardRun, ALevelThatBringsNothingNewHasNone) {
    harness.LoadScene(5);
    harness.Step(5);
    EXPECT_FALSE(Card());
}

}  // namespace
