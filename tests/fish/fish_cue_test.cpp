// The edible and danger marks of the fish on the track follow the player's kind: through gates,
// in the frame the form changes, and in the sized-up kind.
#include "fish/fish_cue.h"

#include <gtest/gtest.h>

#include "player_fixture.h"

using namespace engine;
using fish_test::PlayerTest;

namespace {

class FishCueTest : public PlayerTest {
  protected:
    // A fish of `kind` far to the side of the player's path, with its two marks.
    Ref<FishCue> Cued(FishKind kind) {
        auto npc = Npc(kind, {20.0f + 3.0f * static_cast<float>(kind), 0.0f, 5.0f});
        auto cue = npc->AddComponent<FishCue>();
        cue->player = fish;
        cue->edibleMark = GameObject::Create("Edible", &npc->transform());
        cue->dangerMark = GameObject::Create("Danger", &npc->transform());
        return cue;
    }
    // 'E' edible, 'D' danger, per cue, from what is active in the scene.
    static std::string Marks(const std::vector<Ref<FishCue>>& cues) {
        std::string out;
        for (const auto& c : cues) {
            const bool edible = c->edibleMark->activeSelf(), danger = c->dangerMark->activeSelf();
            out += edible && !danger ? 'E' : danger && !edible ? 'D' : '?';
        }
        return out;
    }
};

}  // namespace

TEST_F(FishCueTest, TheMarksFollowTheFormThroughEveryGateInTheFrameItChanges) {
    Open({6, 1});
    std::vector<Ref<FishCue>> cues;
    for (FishKind k : {FishKind::nemo, FishKind::dorry, FishKind::slam, FishKind::dolphine})
        cues.push_back(Cued(k));
    Gate("ModUpgrade", 2.0f);
    Gate("ModUpgrade", 4.0f);
    Gate("ModDegrade", 6.0f);
    Frames(1);
    EXPECT_EQ(Marks(cues), "EEDD");

    // The form as each frame ends, and the marks drawn with it.
    const char* expected[] = {"EEDD", "EEED", "EEEE", "EEED"};
    std::vector<int> formsSeen{fish->currentFish};
    Swim();
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        const int form = fish->currentFish;
        if (form != formsSeen.back()) formsSeen.push_back(form);
        ASSERT_EQ(Marks(cues), expected[form - 1]) << "frame " << frame << ", form " << form;
    }
    EXPECT_EQ(formsSeen, (std::vector<int>{1, 2, 3, 2}));
}

TEST_F(FishCueTest, SizedUpEveryFishIsMarkedEdibleAndTheDangerComesBackAfter) {
    Open({6, 0});
    std::vector<Ref<FishCue>> cues{Cued(FishKind::nemo), Cued(FishKind::whale)};
    Frames(1);
    EXPECT_EQ(Marks(cues), "ED");
    // In the sized-up kind the fish sweeps away whatever it touches.
    fish->fishStatus = FishKind::sizedUp;
    Frames(1);
    EXPECT_EQ(Marks(cues), "EE");
    fish->fishStatus = FishKind::nemo;
    Frames(1);
    EXPECT_EQ(Marks(cues), "ED");
}

TEST_F(FishCueTest, WithoutAPlayerNeitherMarkShows) {
    Open({6, 0});
    auto cue = Cued(FishKind::whale);
    cue->player = nullptr;
    Frames(1);
    EXPECT_FALSE(cue->edibleMark->activeSelf());
    EXPECT_FALSE(cue->dangerMark->activeSelf());
}

TEST_F(FishCueTest, AFishHiddenWhileTheKindChangesShowsTheKindOfNowWhenShownAgain) {
    Open({6, 0});
    std::vector<Ref<FishCue>> cues{Cued(FishKind::nemo), Cued(FishKind::dorry)};
    Frames(1);
    EXPECT_EQ(Marks(cues), "ED");
    cues[1]->gameObject().SetActive(false);
    fish->fishStatus = FishKind::dorry;
    Frames(1);
    EXPECT_EQ(Marks(cues).substr(0, 1), "E");
    cues[1]->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(Marks(cues), "EE");
}
