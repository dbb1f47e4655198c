#include "ui/rank_animation_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/objects.h"
#include "platform/settings/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_objects.h"
#include "scenes/rank_panel.h"
#include "support/engine_fixture.h"
#include "ui/scroll_rect_extensions.h"
#include "wired_menu.h"

using namespace engine;
using menu_test::WiredMenu;

namespace {

constexpr float kFrame = 0.02f;
// No "CurrentPosition" stored yet.
constexpr int kNone = -1000000;

// A level with its menu and the results panel of the game, hidden until shown, with three names.
class LadderTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Settings::Open(":memory:");
        SceneManager::RegisterScene(1, "Level", [this] {
            ConstructionScope wiring;
            menu = WiredMenu{};
            menu.Build();
            menu.ui->rankIncreament = climb;
            auto canvas = CreateCanvas();
            auto names = std::make_shared<const TextAsset>(TextAsset{"names", "Ann\nBo\nCy"});
            rank = scenes::BuildRankPanel(canvas->transform(), {0, -30}, {920, 650}, names);
            rank.panel->SetActive(false);
            if (tune) tune(*rank.ladder);
        });
    }

    // Opens the level, shows the panel and runs the panel's first frame, the ladder's start.
    void Show(int storedPosition = kNone) {
        if (storedPosition != kNone) Settings::SetInt("CurrentPosition", storedPosition);
        SceneManager::LoadSceneNow(1);
        Frames(1);
        rank.panel->SetActive(true);
        Frames(1);
        shownAt = Time::time();
    }
    // Runs until `seconds` after the ladder's start.
    void RunTo(float seconds) {
        while (Time::time() - shownAt < seconds - kFrame * 0.5f) Frames(1);
    }

    Transform& Content() const { return rank.content->transform(); }
    std::string Label(int index) const {
        Transform* label = Content().GetChild(index).Find("Rank Bg/txtRank");
        return label ? label->gameObject().GetComponent<Text>()->text : "?";
    }
    std::string Name(int index) const {
        return Content().GetChild(index).GetChild(1).GetChild(0).gameObject().GetComponent<Text>()->text;
    }
    int PlayerIndex() const {
        const auto& row = rank.ladder->PlayerRow();
        return row && row->transform().parent() == &Content() ? row->transform().GetSiblingIndex() : -1;
    }
    std::string PlayerLabel() const {
        return rank.ladder->PlayerRow()
            ->transform()
            .Find("Rank Bg/txtRank")
            ->gameObject()
            .GetComponent<Text>()
            ->text;
    }
    float Scrollbar() const { return rank.scrollbar->value(); }

    void TearDown() override {
        scenes::SetLeaderboard(nullptr);
        EngineTest::TearDown();
    }
    bool Hidden(int index) const {
        return Content().GetChild(index).gameObject().GetComponent<Image>()->color.a == 0.0f;
    }

    int climb = 2;
    std::function<void(RankAnimationController&)> tune;
    WiredMenu menu;
    scenes::RankPanel rank;
    float shownAt = 0.0f;
};

}  // namespace

TEST_F(LadderTest, TheFirstShowingClimbsTwoRanksOnTheTimeline) {
    Show();
    // The climb is stored at once, before anything moves.
    EXPECT_EQ(Settings::GetInt("CurrentPosition"), 9968);
    EXPECT_TRUE(log.Contains("Next Position : 2"));
    EXPECT_TRUE(log.Contains("Scroll Rect Value0.5"));
    ASSERT_EQ(Content().childCount(), 100);
    EXPECT_EQ(Label(0), "9920");
    EXPECT_EQ(Label(99), "10019");
    EXPECT_EQ(PlayerIndex(), 50);
    EXPECT_EQ(Name(50), "YOU");
    EXPECT_EQ(Content().GetChild(50).gameObject().GetComponent<Image>()->color,
              Rgba(1.0f, 179 / 255.0f, 43 / 255.0f, 1));
    EXPECT_EQ(Content().GetChild(50).GetChild(0).gameObject().GetComponent<Image>()->color,
              Rgba(1.0f, 238 / 255.0f, 204 / 255.0f, 1));
    for (int j : {0, 49, 51, 99}) {
        EXPECT_EQ(Content().GetChild(j).gameObject().name, std::to_string(j));
        EXPECT_TRUE(Name(j) == "Ann" || Name(j) == "Bo" || Name(j) == "Cy") << Name(j);
    }

    // Held in the middle until the start: a drag elsewhere is undone in the next frame.
    RunTo(1.0f);
    rank.scrollbar->SetValue(0.1f);
    Frames(1);
    EXPECT_NEAR(Scrollbar(), 0.5f, 0.002f);
    RunTo(1.9f);
    EXPECT_FALSE(log.Contains("Set Ranking"));

    // 2 s: the player's row leaves the list, where it is on screen, and pops out over 1 s.
    RunTo(2.1f);
    EXPECT_TRUE(log.Contains("Set Ranking"));
    EXPECT_TRUE(log.Contains("Psition Before: (1, 1, 1)"));
    EXPECT_EQ(rank.ladder->PlayerRow()->transform().parent(), &rank.panel->transform());
    EXPECT_EQ(Content().childCount(), 99);
    RunTo(2.9f);
    EXPECT_FALSE(log.Contains("Do Scrolling"));

    // 3 s to 6 s: the number counts down while the list scrolls.
    RunTo(3.1f);
    EXPECT_TRUE(log.Contains("Do Scrolling"));
    const Vec3 popped = rank.ladder->PlayerRow()->transform().localScale();
    EXPECT_NEAR(popped.x, 1.2f, 1e-4f);
    EXPECT_NEAR(popped.y, 1.3f, 1e-4f);
    EXPECT_NEAR(popped.z, 3.0f, 1e-4f);
    const float listAt3 = Content().localPosition().y;
    RunTo(4.5f);
    EXPECT_EQ(PlayerLabel(), "9969");
    EXPECT_NE(Content().localPosition().y, listAt3);
    RunTo(5.9f);
    EXPECT_FALSE(log.Contains("Reset Call Back"));

    // 6 s: the count is over, the row shrinks back and the scrollbar moves on.
    RunTo(6.1f);
    EXPECT_EQ(PlayerLabel(), "9968");
    EXPECT_NEAR(Scrollbar(), 0.55f, 0.002f);
    RunTo(6.9f);
    EXPECT_FALSE(log.Contains("Reset Call Back"));

    // 7 s: back in the list at its new place, every row renumbered from 9920.
    RunTo(7.1f);
    EXPECT_TRUE(log.Contains("Reset Call Back"));
    ASSERT_EQ(Content().childCount(), 100);
    EXPECT_EQ(PlayerIndex(), 48);
    EXPECT_EQ(Label(48), "9968");
    EXPECT_EQ(Label(0), "9920");
    EXPECT_EQ(Label(47), "9967");
    EXPECT_EQ(Label(99), "10019");
    EXPECT_EQ(rank.ladder->PlayerRow()->transform().localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(Settings::GetInt("CurrentPosition"), 9968);
}

TEST_F(LadderTest, TheSnapPositionBringsARowToTheMiddleOfTheView) {
    Show();
    for (int index : {0, 47, 99}) {
        Transform& row = Content().GetChild(index);
        const Vec2 snap = ScrollRectExtensions::GetSnapToPositionToBringChildIntoView(
            *rank.scrollView, *row.gameObject().GetComponent<RectTransform>());
        Content().SetLocalPosition({snap.x, snap.y, 0});
        Canvas::ForceUpdateCanvases();
        const Vec2 rowAt = row.gameObject().GetComponent<RectTransform>()->ScreenCenter();
        const Vec2 viewAt = rank.viewport->ScreenCenter();
        EXPECT_NEAR(rowAt.x, viewAt.x, 0.01f) << index;
        EXPECT_NEAR(rowAt.y, viewAt.y, 0.01f) << index;
    }
}

struct PlaceCase {
    const char* name;
    int stored;
    int climb;
    // Before the climb.
    const char* firstLabel;
    int playerRow;  // -1: no row is the player's
    int storedAfter;
    // After it (the row the player ends on, its label, the first label).
    int playerRowAfter;
    const char* playerLabelAfter;
    const char* firstLabelAfter;
};

class PlaceTest : public LadderTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlaceTest, RowsAreBuiltAroundTheStoredRankAndRenumberedAfterTheClimb) {
    const PlaceCase& c = GetParam();
    climb = c.climb;
    Show(c.stored);
    EXPECT_EQ(Settings::GetInt("CurrentPosition"), c.storedAfter);
    ASSERT_EQ(Content().childCount(), 100);
    EXPECT_EQ(Label(0), c.firstLabel);
    EXPECT_EQ(PlayerIndex(), c.playerRow);
    int you = 0;
    for (int j = 0; j < 100; ++j) you += Name(j) == "YOU";
    EXPECT_EQ(you, c.playerRow >= 0 ? 1 : 0);

    // Half way through the count the player's row shows a rank between the old and the new one.
    RunTo(4.5f);
    if (c.playerRow >= 0) {
        const long long shown = std::stoll(PlayerLabel());
        const long long before = c.stored == kNone ? 9970 : c.stored;  // the first showing's rank
        EXPECT_GE(shown, std::min<long long>(before, c.storedAfter)) << PlayerLabel();
        EXPECT_LE(shown, std::max<long long>(before, c.storedAfter)) << PlayerLabel();
    }

    RunTo(8.0f);
    EXPECT_EQ(Content().childCount(), 100);
    EXPECT_EQ(PlayerIndex(), c.playerRowAfter);
    if (c.playerRowAfter >= 0) {
        EXPECT_EQ(PlayerLabel(), c.playerLabelAfter);
    }
    EXPECT_EQ(Label(0), c.firstLabelAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Ladders, PlaceTest,
    ::testing::Values(PlaceCase{"FirstShowing", kNone, 2, "9920", 50, 9968, 48, "9968", "9920"},
                      // Near the top the list starts at rank 0; the row still goes back at 50 - climb.
                      PlaceCase{"StoredThirty", 30, 2, "0", 30, 28, 48, "28", "-20"},
                      PlaceCase{"NoClimb", 500, 0, "450", 50, 500, 50, "500", "450"},
                      // Past the list's ends the row snaps to the nearest end.
                      PlaceCase{"ClimbPastTheTop", 9970, 60, "9920", 50, 9910, 0, "9920", "9920"},
                      PlaceCase{"FallPastTheBottom", 9970, -60, "9920", 50, 10030, 99, "10019", "9920"},
                      // A negative rank gives no row of the player's: the list stays still.
                      PlaceCase{"NegativeRank", -5, 2, "0", -1, -7, -1, "", "0"},
                      // A damaged stored rank at the ends of the 32-bit range stops there.
                      PlaceCase{"NearTheLargestRank", 2147483640, 2, "2147483590", 50, 2147483638, 48,
                                "2147483638", "2147483590"},
                      PlaceCase{"FallFromTheLargestRank", 2147483647, -5, "2147483597", 50, 2147483647, 54,
                                "2147483647", "2147483597"},
                      PlaceCase{"ClimbFromTheSmallestRank", -2147483643, 60, "0", -1, -2147483647 - 1, -1, "",
                                "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LadderTest, ANegativeRankLeavesTheListStill) {
    Show(-5);
    RunTo(8.0f);
    EXPECT_TRUE(log.Contains("Set Ranking"));
    EXPECT_FALSE(log.Contains("Do Scrolling"));
    EXPECT_FALSE(log.Contains("Reset Call Back"));
    EXPECT_EQ(log.CountContaining("Error"), 0);
}

TEST_F(LadderTest, WithoutTheStartDelayTheScrollbarIsHeldInTheMiddleForGood) {
    tune = [](RankAnimationController& ladder) { ladder.hasStartDelay = false; };
    Show();
    // The animation began in the start frame.
    EXPECT_TRUE(log.Contains("Set Ranking"));
    RunTo(5.5f);
    EXPECT_TRUE(log.Contains("Reset Call Back"));
    EXPECT_EQ(PlayerIndex(), 48);
    for (float t : {6.0f, 9.0f}) {
        RunTo(t);
        EXPECT_NEAR(Scrollbar(), 0.5f, 0.002f) << t;
    }
}

TEST_F(LadderTest, ACountLongerThanTheScrollGoesOnAfterTheRenumbering) {
    tune = [](RankAnimationController& ladder) { ladder.rankAnimTime = 5.0f; };
    climb = 40;
    Show();
    RunTo(7.1f);
    ASSERT_TRUE(log.Contains("Reset Call Back"));
    const std::string during = PlayerLabel();
    EXPECT_NE(during, "9930");
    const int counted = log.Count("Call Back Test");
    RunTo(8.5f);
    EXPECT_GT(log.Count("Call Back Test"), counted);
    EXPECT_EQ(PlayerLabel(), "9930");
    EXPECT_EQ(PlayerIndex(), 10);
}

namespace {

// The leaderboard as the game's shell would give it, with a standing set by the test.
class TestLeaderboard : public Leaderboard {
  public:
    bool AwaitingStanding() const override { return awaiting; }
    const LeaderboardStanding* StandingAfterWin() const override { return standing ? &*standing : nullptr; }
    const std::string& DisplayName() const override { return name; }
    void ChooseName(const std::string& chosen) override { name = chosen; }

    bool awaiting = false;
    std::optional<LeaderboardStanding> standing;
    std::string name = "Fish 1234";
};

struct StandingCase {
    const char* name;
    LeaderboardStanding standing;
    // After the climb: the player's row and label; every other row's name ("" for an empty row)
    // from the row above the top one shown.
    int playerRowAfter;
    const char* playerLabelAfter;
    int firstRow;
    std::vector<std::string> namesAfter;
};

class StandingTest : public LadderTest, public ::testing::WithParamInterface<StandingCase> {};

}  // namespace

TEST_P(StandingTest, TheLadderClimbsAmongTheLeaderboardsPlayers) {
    const StandingCase& c = GetParam();
    TestLeaderboard leaderboard;
    leaderboard.standing = c.standing;
    scenes::SetLeaderboard(&leaderboard);
    Show();
    EXPECT_GT(log.CountContaining("Ladder: among the leaderboard's players, rank " +
                                  std::to_string(c.standing.rank)),
              0);
    RunTo(8.0f);
    ASSERT_EQ(Content().childCount(), 100);
    EXPECT_EQ(PlayerIndex(), c.playerRowAfter);
    EXPECT_EQ(PlayerLabel(), c.playerLabelAfter);
    for (size_t i = 0; i < c.namesAfter.size(); ++i) {
        const int row = c.firstRow + static_cast<int>(i);
        if (row == c.playerRowAfter) continue;
        EXPECT_EQ(Name(row), c.namesAfter[i]) << row;
        EXPECT_EQ(Hidden(row), c.namesAfter[i].empty()) << row;
        if (!c.namesAfter[i].empty()) {
            EXPECT_EQ(Label(row), std::to_string(row - c.playerRowAfter + std::stoi(c.playerLabelAfter)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ladders, StandingTest,
                         ::testing::Values(
                             // From 6th to 3rd: the three passed are the three now below.
                             StandingCase{"ClimbsPastThePlayersNowBelow",
                                          {6, 3, {"Bo", "Ann"}, {"Cy", "Di", "Ed"}},
                                          47,
                                          "3",
                                          44,
                                          {"", "Ann", "Bo", "YOU", "Cy", "Di", "Ed", ""}},
                             // Not ranked before: the row comes in from just below the last neighbour.
                             StandingCase{"FirstRankedComesInFromBelow",
                                          {0, 2, {"Ann"}, {"Cy"}},
                                          48,
                                          "2",
                                          46,
                                          {"", "Ann", "YOU", "Cy", ""}},
                             StandingCase{"StaysWhereItWas",
                                          {4, 4, {"Cy", "Bo", "Ann"}, {}},
                                          50,
                                          "4",
                                          46,
                                          {"", "Ann", "Bo", "Cy", "YOU", ""}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LadderTest, AStandingLateByHalfASecondHoldsTheClimbBackUntilItComes) {
    TestLeaderboard leaderboard;
    leaderboard.awaiting = true;
    scenes::SetLeaderboard(&leaderboard);
    Show();
    RunTo(2.4f);
    EXPECT_FALSE(log.Contains("Set Ranking"));
    leaderboard.standing = LeaderboardStanding{3, 2, {"Ann"}, {"Cy"}};
    leaderboard.awaiting = false;
    RunTo(2.7f);
    EXPECT_TRUE(log.Contains("Set Ranking"));
    // The player's row is out of the list: the rows around its place are the real players.
    EXPECT_EQ(Name(48), "Ann");
    EXPECT_EQ(Name(49), "Cy");
}

TEST_F(LadderTest, AStandingThatNeverComesLetsTheGeneratedLadderClimbASecondLate) {
    TestLeaderboard leaderboard;
    leaderboard.awaiting = true;
    scenes::SetLeaderboard(&leaderboard);
    Show();
    RunTo(2.9f);
    EXPECT_FALSE(log.Contains("Set Ranking"));
    RunTo(3.2f);
    EXPECT_TRUE(log.Contains("Set Ranking"));
    RunTo(9.0f);
    EXPECT_EQ(PlayerIndex(), 48);
    EXPECT_EQ(PlayerLabel(), "9968");
}

TEST_F(LadderTest, WithALeaderboardThatSentNothingTheLadderIsAsWithout) {
    TestLeaderboard leaderboard;
    scenes::SetLeaderboard(&leaderboard);
    Show();
    RunTo(7.1f);
    EXPECT_TRUE(log.Contains("Reset Call Back"));
    EXPECT_EQ(PlayerIndex(), 48);
    EXPECT_EQ(Label(48), "9968");
    for (int j : {0, 47, 49, 99})
        EXPECT_TRUE(Name(j) == "Ann" || Name(j) == "Bo" || Name(j) == "Cy") << Name(j);
    EXPECT_EQ(log.CountContaining("Ladder: among"), 0);

    // The player's name at the ladder's foot takes the next name of the list at each tap.
    Ref<GameObject> control = FindGameObject("PlayerName");
    ASSERT_TRUE(control);
    Text& caption = *control->transform().GetChild(0).gameObject().GetComponent<Text>();
    EXPECT_EQ(caption.text, "NAME: Fish 1234  >");
    for (const char* next : {"Ann", "Bo", "Cy", "Ann"}) {
        control->GetComponent<Button>()->onClick.Invoke();
        EXPECT_EQ(leaderboard.name, next);
        EXPECT_EQ(caption.text, std::string("NAME: ") + next + "  >");
    }
}

TEST_F(LadderTest, WithoutALeaderboardThereIsNoNameUnderTheLadder) {
    Show();
    EXPECT_FALSE(FindGameObject("PlayerName"));
}

struct SplitCase {
    const char* name;
    const char* text;
    std::vector<std::string> names;
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, EveryLineFeedEndsAName) {
    EXPECT_EQ(RankAnimationController::SplitNames(GetParam().text), GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SplitTest,
    ::testing::Values(SplitCase{"TwoLines", "Ann\nBo", {"Ann", "Bo"}},
                      SplitCase{"EndingInALineFeed", "Ann\nBo\n", {"Ann", "Bo", ""}},
                      SplitCase{"CarriageReturnsStay", "Ann\r\nBo\r\n", {"Ann\r", "Bo\r", ""}},
                      SplitCase{"EmptyLines", "\n\nCy", {"", "", "Cy"}}, SplitCase{"Empty", "", {""}}),
    [](const auto& info) { return std::string(info.param.name); });
