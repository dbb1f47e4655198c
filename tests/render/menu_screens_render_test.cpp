// The shop, the card panel and the rank ladder as the window client draws them in a level of the game,
// reached by tapping their controls; each picture is checked where its key parts must be. With
// REEF_SHOT_DIR set, the pictures are kept there.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "client/sdl_mouse_script.h"
#include "client/window_client.h"
#include "fish/interaction_controller.h"
#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/render_model/camera.h"
#include "platform/settings/settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/game_build.h"
#include "scenes/level_scene.h"
#include "support/offscreen_fixture.h"
#include "ui/fish_selection_controller.h"
#include "ui/rank_animation_controller.h"
#include "ui/ui_manager.h"
#include "ui/win_panel_ctl.h"

using namespace engine;

namespace {

constexpr int kWidth = 540, kHeight = 960;

struct Picture {
    int w = 0, h = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, stbi_image_free};
    // Colour at a screen point (origin bottom-left, as the interface's rectangles are).
    Rgba At(Vec2 screen) const {
        const int x = std::clamp(static_cast<int>(screen.x), 0, w - 1);
        const int y = std::clamp(h - 1 - static_cast<int>(screen.y), 0, h - 1);
        const unsigned char* p = data.get() + (static_cast<size_t>(y) * w + x) * 3;
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }
};

bool Near(Rgba a, Rgba b, float tolerance = 0.08f) {
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance &&
           std::fabs(a.b - b.b) < tolerance;
}
std::string ColourText(Rgba c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Colours of the controls, as drawn (opaque).
const Rgba kOrange{1.00f, 0.62f, 0.08f};
const Rgba kTeal{0.10f, 0.72f, 0.62f};
const Rgba kQuiet{0.18f, 0.40f, 0.72f};
const Rgba kRow{0.80f, 0.91f, 1.00f};
const Rgba kPlayerRow{1.0f, 179 / 255.0f, 43 / 255.0f};

class MenuScreensRender : public OffscreenTest {
  protected:
    MenuScreensRender() : OffscreenTest("reef_menus") {}
    void SetUp() override {
        OffscreenTest::SetUp();
        Settings::Open(":memory:");
        scenes::RegisterGameBuild();
        SceneManager::LoadSceneNow(1);
    }

    // Taps the named control at the given frames of the next run (down, up two frames later).
    void TapAt(int frame, std::string control) { taps[frame] = std::move(control); }

    // Runs the window client on the loaded scene for `frames` frames with the taps asked for, saves
    // the last frame as `name` and reads it back.
    Picture Shot(const std::string& name, int frames) {
        WindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.screenshotPath = (dir / name).string();
        o.frames = frames;
        std::map<int, std::string> script;
        script.swap(taps);
        o.beforeFrame = [&script](int frame) {
            for (int down : {frame, frame - 2}) {
                auto tap = script.find(down);
                if (tap == script.end()) continue;
                auto control = FindGameObject(tap->second);
                ASSERT_TRUE(control) << tap->second;
                Canvas::ForceUpdateCanvases();
                const Vec2 c = control->GetComponent<RectTransform>()->ScreenCenter();
                PushMouseEvent(down == frame ? PointerEventKind::Down : PointerEventKind::Up,
                               static_cast<int>(c.x), static_cast<int>(kHeight - c.y));
            }
        };
        EXPECT_EQ(WindowClient::Run(o), 0);
        if (const char* keep = std::getenv("REEF_SHOT_DIR"))
            std::filesystem::copy_file(o.screenshotPath, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        Picture p;
        int n = 0;
        p.data.reset(stbi_load(o.screenshotPath.c_str(), &p.w, &p.h, &n, 3));
        EXPECT_TRUE(p.data) << name;
        return p;
    }

    // A point of a control off its caption: a little in from its left edge.
    static Vec2 Face(const std::string& name) {
        auto object = FindGameObject(name);
        EXPECT_TRUE(object) << name;
        Canvas::ForceUpdateCanvases();
        const Rect r = object->GetComponent<RectTransform>()->ScreenRect();
        return {r.xMin() + 8.0f, r.center().y};
    }

    std::map<int, std::string> taps;
};

}  // namespace

TEST_F(MenuScreensRender, TheShopShowsTheFormsControlsAsTheyAreBrowsedAndBought) {
    TapAt(10, "CardButton");
    Picture first = Shot("shop_form0.png", 40);
    ASSERT_TRUE(first.data);
    // The first form is owned: select, and a greyed left arrow beside a live right one.
    EXPECT_TRUE(Near(first.At(Face("SelectButton")), kTeal)) << ColourText(first.At(Face("SelectButton")));
    EXPECT_FALSE(Near(first.At(Face("LeftArrow")), kQuiet)) << ColourText(first.At(Face("LeftArrow")));
    EXPECT_TRUE(Near(first.At(Face("RightArrow")), kQuiet)) << ColourText(first.At(Face("RightArrow")));

    // Three forms on (2000 diamonds, 900 held): out of reach.
    TapAt(5, "RightArrow");
    TapAt(15, "RightArrow");
    TapAt(25, "RightArrow");
    Picture poor = Shot("shop_unaffordable.png", 45);
    ASSERT_TRUE(poor.data);
    EXPECT_EQ(FindObjectOfType<FishSelectionController>()->interactionController->currentFish, 3);
    // The unlock control, greyed: it was made non-interactable while a form was for sale.
    const Rgba unlockFace = poor.At(Face("UnlockButton"));
    EXPECT_NEAR(unlockFace.r, unlockFace.g, 0.1f) << ColourText(unlockFace);
    EXPECT_GT(unlockFace.r, 0.2f) << ColourText(unlockFace);

    // Back to the second form (500) and bought: owned now, 400 left.
    TapAt(5, "LeftArrow");
    TapAt(15, "LeftArrow");
    TapAt(25, "BuyButton");
    Picture bought = Shot("shop_bought.png", 45);
    ASSERT_TRUE(bought.data);
    EXPECT_EQ(Settings::GetInt("fish1"), 1);
    EXPECT_EQ(UIManager::instance->TotalDiamondValue, 400);
    EXPECT_TRUE(Near(bought.At(Face("SelectButton")), kTeal)) << ColourText(bought.At(Face("SelectButton")));
}

TEST_F(MenuScreensRender, TheCardPanelShowsALockedAnAffordableAndAnUnlockedCard) {
    Settings::SetInt("Dino1", 1);
    SceneManager::LoadSceneNow(1);
    TapAt(10, "CardButton");
    TapAt(25, "CharactersButton");
    Picture cards = Shot("cards.png", 45);
    ASSERT_TRUE(cards.data);
    auto card = [](int i) -> Transform& {
        return FindGameObject("Character" + std::to_string(i))->transform();
    };
    auto button = [&](int i, const char* holder) {
        const Rect r = card(i).Find(holder)->gameObject().GetComponent<RectTransform>()->ScreenRect();
        return Vec2{r.xMin() + 8.0f, r.center().y};
    };
    // 500 of 900: the price. Unlocked: neither holder. 2000: the free reward.
    EXPECT_TRUE(Near(cards.At(button(0, "CostHolder")), kTeal))
        << ColourText(cards.At(button(0, "CostHolder")));
    const Rgba unlocked = cards.At(button(1, "CostHolder"));
    EXPECT_FALSE(Near(unlocked, kTeal) || Near(unlocked, kOrange)) << ColourText(unlocked);
    EXPECT_TRUE(Near(cards.At(button(2, "WatchAd")), kOrange)) << ColourText(cards.At(button(2, "WatchAd")));
}

TEST_F(MenuScreensRender, TheLadderIsClippedToItsViewAndClimbs) {
    // A run started and won with a score of 200: a climb of 20 ranks. The win panel comes 1.5 s
    // after the win, and the ladder starts with it.
    TapAt(5, "PlayButton");
    Shot("ladder_run.png", 10);
    UIManager::instance->updateScore(200);
    UIManager::instance->winner = true;
    Picture before = Shot("ladder_before.png", 112);
    ASSERT_TRUE(before.data);
    ASSERT_TRUE(UIManager::instance->Win->activeSelf());
    auto ladder = FindObjectOfType<RankAnimationController>();
    ASSERT_TRUE(ladder && ladder->PlayerRow());
    Transform& you = ladder->PlayerRow()->transform();
    auto rowEnd = [](Transform& row) {
        Canvas::ForceUpdateCanvases();
        const Rect r = row.gameObject().GetComponent<RectTransform>()->ScreenRect();
        return Vec2{r.xMax() - 10.0f, r.center().y};
    };
    const Rect view = FindGameObject("Viewport")->GetComponent<RectTransform>()->ScreenRect();
    // The player's row in the view, other rows filling it, nothing of the list outside it.
    EXPECT_TRUE(Near(before.At(rowEnd(you)), kPlayerRow, 0.12f)) << ColourText(before.At(rowEnd(you)));
    EXPECT_TRUE(view.Contains(rowEnd(you)));
    auto light = [](Rgba c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b > 0.6f; };
    int lit = 0, all = 0;
    for (float y = view.yMin() + 1.0f; y < view.yMax() - 1.0f; y += 2.0f, ++all)
        lit += light(before.At({view.xMax() - 20.0f, y}));
    EXPECT_GT(lit, all * 6 / 10) << lit << " of " << all;
    for (Vec2 outside :
         {Vec2{view.xMax() - 20.0f, view.yMax() + 6.0f}, Vec2{view.xMax() - 20.0f, view.yMin() - 6.0f}})
        EXPECT_FALSE(light(before.At(outside))) << ColourText(before.At(outside));

    // Mid-climb: the row has popped out over the list, which moves under it.
    Transform& list = FindGameObject("Content")->transform();
    const float listBefore = list.localPosition().y;
    Picture during = Shot("ladder_during.png", 100);
    ASSERT_TRUE(during.data);
    EXPECT_NE(list.localPosition().y, listBefore);
    EXPECT_GT(you.localScale().x, 1.1f);
    EXPECT_TRUE(Near(during.At(rowEnd(you)), kPlayerRow, 0.12f)) << ColourText(during.At(rowEnd(you)));
    // Popped out, it stays inside its card: nothing of it beside the card's edges.
    Canvas::ForceUpdateCanvases();
    const Rect card = FindGameObject("RankPanel")->GetComponent<RectTransform>()->ScreenRect();
    const Rect row = you.gameObject().GetComponent<RectTransform>()->ScreenRect();
    EXPECT_LE(row.xMax(), card.xMax());
    EXPECT_GE(row.xMin(), card.xMin());
    for (Vec2 beside : {Vec2{card.xMin() - 3.0f, row.center().y}, Vec2{card.xMax() + 3.0f, row.center().y}})
        EXPECT_FALSE(Near(during.At(beside), kPlayerRow, 0.2f)) << ColourText(during.At(beside));

    // The count is done before the reward panel moves on to the next level.
    Picture after = Shot("ladder_after.png", 50);
    ASSERT_TRUE(after.data);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_EQ(you.Find("Rank Bg/txtRank")->gameObject().GetComponent<engine::Text>()->text, "9950");
}

TEST_F(MenuScreensRender, TheWinPanelOfARaceSaysThePlaceOnARibbon) {
    scenes::SetRivalsForEveryLevel(3);
    SceneManager::LoadSceneNow(1);
    scenes::SetRivalsForEveryLevel(std::nullopt);
    TapAt(5, "PlayButton");
    Shot("race_run.png", 40);
    UIManager::instance->winner = true;
    Picture win = Shot("race_win.png", 100);
    ASSERT_TRUE(win.data);
    ASSERT_TRUE(UIManager::instance->Win->activeSelf());
    auto ribbon = FindGameObject("WinPlace");
    ASSERT_TRUE(ribbon);
    const std::string place = ribbon->transform().GetChild(0).gameObject().GetComponent<engine::Text>()->text;
    EXPECT_TRUE(place.size() == 8 && place.substr(1) == (place[0] == '1'   ? "st of 4"
                                                         : place[0] == '2' ? "nd of 4"
                                                         : place[0] == '3' ? "rd of 4"
                                                                           : "th of 4"))
        << place;
    // A gold ribbon on the card's top edge, with dark letters on it.
    Canvas::ForceUpdateCanvases();
    const Rect r = ribbon->GetComponent<RectTransform>()->ScreenRect();
    const Rgba edge = win.At({r.xMin() + 12.0f, r.center().y});
    EXPECT_TRUE(Near(edge, {1.00f, 0.72f, 0.15f}, 0.1f)) << ColourText(edge);
    int dark = 0;
    for (float x = r.xMin(); x < r.xMax(); x += 1.0f) dark += win.At({x, r.center().y}).r < 0.5f;
    EXPECT_GT(dark, 6);
}

TEST_F(MenuScreensRender, TheLargestStoredNumbersKeepToOneLineInTheirPlaces) {
    constexpr int32_t kMost = 2147483647;
    for (const char* key :
         {"totalDiamond", "currentLvlNo", "upgradePowerLVL", "upgradePowerCost", "upgradeSpeedLVL",
          "upgradeSpeedCost", "upgradeEarningMultiplierLVL", "upgradeEarningMultiplierCost"})
        Settings::SetInt(key, kMost);
    SceneManager::LoadSceneNow(1);
    Picture title = Shot("largest_numbers.png", 20);
    ASSERT_TRUE(title.data);
    auto light = [](Rgba c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; };
    struct Place {
        const char* text;
        Ref<engine::Text> label;
    };
    const Place places[] = {{"2147483647", UIManager::instance->totalDiamondsTextOnTitlePanel},
                            {"LEVEL 2147483647", UIManager::instance->levelNoCount},
                            {"2147483647", UIManager::instance->upgradePowerCostText},
                            {"LVL 2147483647", UIManager::instance->upgradeSpeedLVLText}};
    for (const Place& p : places) {
        SCOPED_TRACE(p.text);
        ASSERT_TRUE(p.label);
        EXPECT_EQ(p.label->text, p.text);
        Canvas::ForceUpdateCanvases();
        const Rect r = p.label->rectTransform()->ScreenRect();
        // Its letters are drawn inside its rectangle, on one line: light pixels along the middle,
        // none in the rows just above and below it, nor just left and right of it.
        int middle = 0;
        for (float x = r.xMin(); x < r.xMax(); x += 1.0f) middle += light(title.At({x, r.center().y}));
        EXPECT_GT(middle, 10);
        for (float x = r.xMin(); x < r.xMax(); x += 1.0f)
            for (float y : {r.yMin() - 4.0f, r.yMax() + 4.0f})
                EXPECT_FALSE(light(title.At({x, y}))) << x << ", " << y;
        for (float y = r.yMin(); y < r.yMax(); y += 1.0f)
            for (float x : {r.xMin() - 3.0f, r.xMax() + 3.0f})
                EXPECT_FALSE(light(title.At({x, y}))) << x << ", " << y;
    }
    // The balance's diamond is still to be seen beside it.
    auto& diamond =
        UIManager::instance->totalDiamondsTextOnTitlePanel->transform().parent()->GetChild(0).gameObject();
    const Rgba d = title.At(diamond.GetComponent<RectTransform>()->ScreenCenter());
    EXPECT_TRUE(Near(d, {0.45f, 0.92f, 1.00f}, 0.15f)) << ColourText(d);
}

TEST_F(MenuScreensRender, QuittingShowsThatTheGameIsClosing) {
    TapAt(5, "PlayButton");
    TapAt(12, "PauseButton");
    TapAt(20, "QuitButton");  // let go on the last frame, the one drawn as the game quits
    Picture closing = Shot("closing.png", 22);
    ASSERT_TRUE(closing.data);
    EXPECT_TRUE(Application::quitRequested());
    auto panel = FindGameObject("ClosingPanel");
    ASSERT_TRUE(panel && panel->activeSelf());
    // Its card over the pause panel, and its title in gold.
    Canvas::ForceUpdateCanvases();
    auto title = panel->GetComponentInChildren<engine::Text>();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text, "CLOSING...");
    const Rect r = title->rectTransform()->ScreenRect();
    int gold = 0;
    for (float x = r.xMin(); x < r.xMax(); x += 1.0f) {
        const Rgba c = closing.At({x, r.center().y});
        gold += c.r > 0.85f && c.g > 0.7f && c.b < 0.45f;
    }
    EXPECT_GT(gold, 10);
}

TEST_F(MenuScreensRender, TheFishWearsTheLookOfTheCharacterWornAndACardWearsAnother) {
    // Two characters unlocked, the third (INKY) worn, as a launch before left them.
    Settings::SetInt("Dino0", 1);
    Settings::SetInt("Dino2", 1);
    Settings::SetInt("wornCharacter", 3);
    SceneManager::LoadSceneNow(1);
    auto fishColour = [](const Picture& p) {
        auto fish = FindObjectOfType<InteractionController>();
        auto camera = Camera::main();
        const Vec3 v = camera->WorldToViewportPoint(
            fish->activeFish[fish->currentFish]->transform().position(), static_cast<float>(p.w) / p.h);
        return p.At({v.x * p.w, v.y * p.h});
    };
    Picture title = Shot("worn_title.png", 20);
    ASSERT_TRUE(title.data);
    const Rgba inky = fishColour(title);
    EXPECT_GT(inky.b, inky.g + 0.2f) << ColourText(inky);  // purple, not the own orange
    EXPECT_GT(inky.r, inky.g + 0.1f) << ColourText(inky);

    TapAt(10, "CardButton");
    TapAt(25, "CharactersButton");
    Picture cards = Shot("worn_cards.png", 45);
    ASSERT_TRUE(cards.data);
    // The parts of the cards, held while the panel is open (closed, it is not found by name).
    Ref<GameObject> wear[4], worn[4];
    for (int i = 0; i < 4; ++i) {
        Transform& card = FindGameObject("Character" + std::to_string(i))->transform();
        wear[i] = card.Find("WearButton")->gameObject().SelfRef();
        worn[i] = card.Find("Worn")->gameObject().SelfRef();
    }
    auto part = [&](int card, const char* name) {
        return std::string(name) == "Worn" ? worn[card] : wear[card];
    };
    EXPECT_TRUE(part(2, "Worn")->activeInHierarchy());
    EXPECT_FALSE(part(2, "WearButton")->activeInHierarchy());
    EXPECT_TRUE(part(0, "WearButton")->activeInHierarchy());
    EXPECT_FALSE(part(1, "WearButton")->activeInHierarchy());  // locked
    Canvas::ForceUpdateCanvases();
    const Rect badge = part(2, "Worn")->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_TRUE(Near(cards.At({badge.xMin() + 8.0f, badge.center().y}), {0.45f, 0.95f, 0.55f}, 0.1f))
        << ColourText(cards.At({badge.xMin() + 8.0f, badge.center().y}));

    // PINCH's WEAR: it is worn now, kept in the store, and the fish turns red.
    TapAt(3, "WearButton");  // the only one on show: PINCH's
    TapAt(10, "CloseButton");
    Picture red = Shot("worn_pinch.png", 30);
    ASSERT_TRUE(red.data);
    EXPECT_EQ(Settings::GetInt("wornCharacter", 0), 1);
    EXPECT_TRUE(part(0, "Worn")->activeSelf());
    EXPECT_TRUE(part(2, "WearButton")->activeSelf());
    const Rgba pinch = fishColour(red);
    EXPECT_GT(pinch.r, pinch.g + 0.3f) << ColourText(pinch);
    EXPECT_GT(pinch.r, pinch.b + 0.3f) << ColourText(pinch);
}
