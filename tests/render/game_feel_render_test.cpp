// The game in the window client as a player meets it: drags scale with the window, no frame shows
// a half-built scene, and the screens that explain the run (markers, progress, the lose panel's
// reason) are drawn where they belong.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "client/sdl_mouse_script.h"
#include "client/window_client.h"
#include "config/game_config.h"
#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/settings/settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_objects.h"
#include "racers/kx_player_controller.h"
#include "scenes/game_build.h"
#include "scenes/level_scene.h"
#include "support/offscreen_fixture.h"
#include "support/png_shot.h"

using namespace engine;

namespace {

class GameFeelRenderTest : public OffscreenTest {
  protected:
    GameFeelRenderTest() : OffscreenTest("reef_feel") {}
    void SetUp() override {
        OffscreenTest::SetUp();
        Settings::Open(":memory:");
    }

    // Keeps a copy of a screenshot where REEF_SHOT_DIR points, for a person to look at.
    static void Keep(const std::string& path, const std::string& name) {
        if (const char* keep = std::getenv("REEF_SHOT_DIR"))
            std::filesystem::copy_file(path, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
    }
};

Vec2 CentreOf(const char* objectName) {
    auto obj = FindGameObject(objectName);
    if (!obj) return {-1, -1};
    Canvas::ForceUpdateCanvases();
    return obj->GetComponent<RectTransform>()->ScreenCenter();
}

// Taps PLAY at frames 5 and 6, puts the finger down at frame 10 and moves it past the drag threshold
// at frame 11; then drags it to the right by `fraction` of the window's width over frames 13 to 22,
// with the window's own mouse events.
void TapPlayThenDrag(int frame, int windowW, int windowH, float fraction) {
    if (frame == 5 || frame == 6) {
        const Vec2 c = CentreOf("PlayButton");
        PushMouseEvent(frame == 5 ? PointerEventKind::Down : PointerEventKind::Up, static_cast<int>(c.x),
                       windowH - static_cast<int>(c.y));
    }
    const int y = windowH * 3 / 4;
    const int from = windowW / 4 + 20;
    if (frame == 10) PushMouseEvent(PointerEventKind::Down, from - 20, y);
    if (frame == 11) PushMouseEvent(PointerEventKind::Move, from, y);
    if (frame > 12 && frame <= 22)
        PushMouseEvent(PointerEventKind::Move,
                       from + static_cast<int>(fraction * windowW * static_cast<float>(frame - 12) / 10.0f),
                       y);
    if (frame == 23) PushMouseEvent(PointerEventKind::Up, from + static_cast<int>(fraction * windowW), y);
}

}  // namespace

// The same swipe, as a share of the screen, steers the fish as far in a small window as in a large
// one: a fifth of the width moves it a third of the way across the track.
TEST_F(GameFeelRenderTest, ASwipeAcrossTheSameShareOfTheScreenSteersAsFarInEveryWindow) {
    for (const auto& size : {std::array<int, 2>{540, 960}, std::array<int, 2>{360, 640}}) {
        SCOPED_TRACE(size[0]);
        Engine::Reset();
        EventSystem::Reset();
        scenes::RegisterGameBuild();
        SceneManager::LoadSceneNow(1);
        WindowOptions o;
        o.width = size[0];
        o.height = size[1];
        o.frames = 30;
        o.fixedFrameSeconds = 1.0f / 60.0f;
        o.sound = false;
        float beforeSwipe = 0.0f;
        o.beforeFrame = [&](int frame) {
            if (frame == 13) beforeSwipe = FindObjectOfType<KxPlayerController>()->RightPosition();
            TapPlayThenDrag(frame, size[0], size[1], 0.2f);
        };
        ASSERT_EQ(WindowClient::Run(o), 0);
        auto racer = FindObjectOfType<KxPlayerController>();
        ASSERT_TRUE(racer);
        // 0.2 x 1080 reference units, x 0.02 s x the drag speed 0.37 (whole pixels lose a little).
        EXPECT_NEAR(racer->RightPosition() - beforeSwipe, 0.2f * 1080.0f * 0.02f * 0.37f, 0.03f);
    }
}

namespace {

// A scene whose only picture is a full-screen image that its own component turns from red to green
// before its first frame: a frame showing red would be a scene not yet started.
struct TurnGreen : Component {
    Ref<Image> image;
    void Start() override { image->color = Rgba(0.0f, 1.0f, 0.0f, 1.0f); }
};
struct LoadAtFrame : Component {
    int frame = 0;
    void Update() override {
        if (++frame == 3) SceneManager::LoadScene(1);
    }
};

void BuildColourScene(bool loads) {
    auto canvas = CreateCanvas();
    auto image = CreateUiElement<Image>("Full", canvas->transform());
    image->rectTransform()->anchorMin = {0, 0};
    image->rectTransform()->anchorMax = {1, 1};
    image->rectTransform()->sizeDelta = {0, 0};
    image->color = Rgba(1.0f, 0.0f, 0.0f, 1.0f);
    if (loads) {
        image->color = Rgba(0.0f, 0.0f, 1.0f, 1.0f);
        canvas->gameObject().AddComponent<LoadAtFrame>();
    } else {
        image->gameObject().AddComponent<TurnGreen>()->image = image;
    }
}

}  // namespace

TEST_F(GameFeelRenderTest, TheFrameThatLoadsASceneIsNotDrawn) {
    SceneManager::RegisterScene(0, "Blue", [] { BuildColourScene(true); });
    SceneManager::RegisterScene(1, "Green", [] { BuildColourScene(false); });
    SceneManager::LoadSceneNow(0);
    WindowOptions o;
    o.screenshotPath = (dir / "load.png").string();
    o.frames = 3;  // the frame that loads the next scene
    ASSERT_EQ(WindowClient::Run(o), 0);
    const PngShot shot = PngShot::Load(o.screenshotPath);
    ASSERT_TRUE(shot.data);
    const auto c = shot.At({shot.w * 0.5f, shot.h * 0.5f});
    EXPECT_LT(c[0], 0.2f) << "a frame of the scene before its start was drawn";
    EXPECT_GT(c[1], 0.8f);
}

namespace {

// Level 1 with a bare track whose connectors are all off to one side: the fish, left alone after
// PLAY, falls at the first gap.
void RegisterFallingLevel() {
    SceneManager::RegisterScene(0, "Loader", [] {});
    SceneManager::RegisterScene(1, "Level 1", [] {
        auto config = std::make_shared<GameConfig>(*scenes::SharedConfig());
        config->PlatformLengths[1] = 120.0f;  // a short track, as the pictures were taken on
        config->ConnectorXRange = {2.0f, 2.0f};
        config->DualConnectorProbability = 0.0f;
        scenes::BuildLevelScene(1, {config, scenes::LevelLayout{}});
    });
}

// Screenshots of whole runs are taken in a small window: cheap to draw, and big enough to read.
constexpr int kShotW = 360, kShotH = 640;

void TapPlay(int frame) {
    if (frame != 5 && frame != 6) return;
    const Vec2 c = CentreOf("PlayButton");
    PushMouseEvent(frame == 5 ? PointerEventKind::Down : PointerEventKind::Up, static_cast<int>(c.x),
                   kShotH - static_cast<int>(c.y));
}

void TapPlayHeadless(int frame) {
    if (frame != 5 && frame != 6) return;
    const Vec2 c = CentreOf("PlayButton");
    if (frame == 5) PointerInput::Down(PointerInput::kMousePointerId, c);
    if (frame == 6) PointerInput::Up(PointerInput::kMousePointerId, c);
}

bool Visible(const char* name) {
    auto obj = FindGameObject(name);
    return obj && obj->activeInHierarchy();
}

bool FlashOn() {
    auto flash = FindGameObject("LossFlash");
    return flash && flash->GetComponent<Image>()->enabled();
}

}  // namespace

// A fall in the window: the frame after the loss is washed red, and once the lose panel is up its
// caption says "You fell!" in light letters on the card.
TEST_F(GameFeelRenderTest, ALossFlashesRedAndTheLosePanelSaysWhy) {
    // Where the flash and the panel come, found by a headless run of the same script (the window
    // client steps the same frames).
    int flashFrame = 0, loseFrame = 0;
    RegisterFallingLevel();
    Screen::SetSize(kShotW, kShotH);
    SceneManager::LoadSceneNow(1);
    for (int frame = 1; frame < 900 && !loseFrame; ++frame) {
        TapPlayHeadless(frame);
        Engine::FrameSeconds(1.0f / 60.0f);
        if (!flashFrame && FlashOn()) flashFrame = frame;
        if (!loseFrame && Visible("Lose")) loseFrame = frame;
    }
    ASSERT_GT(flashFrame, 0) << "no flash";
    ASSERT_GT(loseFrame, flashFrame);
    struct Moment {
        int frame;
        const char* file;
    };
    for (const Moment& m :
         {Moment{flashFrame + 1, "loss_flash.png"}, Moment{loseFrame + 20, "lose_panel.png"}}) {
        SCOPED_TRACE(m.file);
        Engine::Reset();
        EventSystem::Reset();
        RegisterFallingLevel();
        SceneManager::LoadSceneNow(1);
        WindowOptions o;
        o.width = kShotW;
        o.height = kShotH;
        o.screenshotPath = (dir / m.file).string();
        o.frames = m.frame;
        o.beforeFrame = TapPlay;
        ASSERT_EQ(WindowClient::Run(o), 0);
        Keep(o.screenshotPath, m.file);
        const PngShot shot = PngShot::Load(o.screenshotPath);
        ASSERT_TRUE(shot.data);
        if (m.frame == flashFrame + 1) {
            // The open water at the top of the screen, blue on every other frame, is washed red.
            const auto water = shot.At({shot.w * 0.5f, shot.h * 0.6f});
            EXPECT_GT(water[0], water[2]);
            continue;
        }
        ASSERT_TRUE(Visible("Lose"));
        auto reason = FindGameObject("Reason");
        ASSERT_TRUE(reason);
        EXPECT_EQ(reason->GetComponent<Text>()->text, "You fell!");
        Canvas::ForceUpdateCanvases();
        const Rect r = reason->GetComponent<RectTransform>()->ScreenRect();
        int light = 0, all = 0;
        for (float y = r.yMin(); y < r.yMax(); y += 2.0f)
            for (float x = r.xMin(); x < r.xMax(); x += 2.0f, ++all) {
                const auto c = shot.At({x, y});
                light += c[0] > 0.85f && c[1] > 0.85f && c[2] > 0.85f;
            }
        // The letters cover a good part of the caption's box, and not all of it.
        EXPECT_GT(light, all / 30) << light << " of " << all;
        EXPECT_LT(light, all / 2) << light << " of " << all;
    }
}
