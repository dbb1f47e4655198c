/*
 * Runs the window client offscreen with scripted SDL mouse and key events and checks what reaches
 * game components. Events are pushed before chosen frames, pass through SDL's queue into the
 * client, and end up in two recording components: one fills from pointer callbacks, the other
 * polls the key state in its Update. The assertions read those records after the run returns.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "client/sdl_mouse_script.h"
#include "client/window_client.h"
#include "platform/core/objects.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input.h"
#include "platform/ui/ui_objects.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Records what the input surface hears.
struct Surface : Component, IPointerDownHandler, IPointerUpHandler, IDragHandler {
    std::vector<Vec2> downs, ups;
    // Sum of all drag deltas, so it gives the net movement however many events the drag was split
    // into.
    Vec2 dragged{};
    void OnPointerDown(const PointerEventData& e) override { downs.push_back(e.position); }
    void OnPointerUp(const PointerEventData& e) override { ups.push_back(e.position); }
    void OnDrag(const PointerEventData& e) override { dragged += e.delta; }
};

struct KeyWatch : Component {
    int spaceDown = 0;
    // The peak is kept because the axis is sampled anew each frame; starting from 0, it would not
    // show a push to the left.
    float maxHorizontal = 0.0f;
    void Update() override {
        if (Input::GetKeyDown(Key::Space)) ++spaceDown;
        maxHorizontal = std::max(maxHorizontal, Input::GetAxisRaw("Horizontal"));
    }
};

// Fills in only the type and scancode; every other field of the event stays zero.
void PushKey(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
}

class WindowInputTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        EventSystem::Reset();  // no pointer left held by an earlier test
        Input::Reset();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        auto dir = std::filesystem::temp_directory_path();
        // The final 0 keeps a value that is already set; the temp folder only fills in for
        // variables the machine lacks.
        for (const char* v : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
            setenv(v, dir.c_str(), 0);
    }
};

}  // namespace

TEST_F(WindowInputTest, MouseDragAndKeysReachTheGame) {
    auto canvas = CreateCanvas();
    auto image = CreateUiElement<Image>("Input", canvas->transform());
    image->color = Rgba::Clear();
    // Covers the whole 1080 x 1920 canvas, so every scripted press lands on it.
    image->rectTransform()->sizeDelta = {1080, 1920};
    auto surface = image->gameObject().AddComponent<Surface>();
    auto keys = GameObject::Create("keys")->AddComponent<KeyWatch>();

    WindowOptions o;
    o.frames = 12;
    o.fixedFrameSeconds = 1.0f / 60.0f;
    o.sound = false;
    int focusLost = 0;
    o.onFocusLost = [&] { ++focusLost; };
    o.beforeFrame = [&](int frame) {
        // Window pixels from the top left; the 540 x 960 window is all game.
        if (frame == 2) PushMouseEvent(PointerEventKind::Down, 100, 800);
        // Moves to x = 150, 200, 250 and 300 in frames 3 to 6, 200 px in all at constant height.
        if (frame >= 3 && frame <= 6) PushMouseEvent(PointerEventKind::Move, 100 + 50 * (frame - 2), 800);
        if (frame == 7) PushMouseEvent(PointerEventKind::Up, 300, 800);
        if (frame == 8) PushKey(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
        if (frame == 8) PushKey(SDL_KEYDOWN, SDL_SCANCODE_RIGHT);
        if (frame == 10) PushKey(SDL_KEYUP, SDL_SCANCODE_SPACE);
    };
    ASSERT_EQ(WindowClient::Run(o), 0);

    ASSERT_EQ(surface->downs.size(), 1u);
    EXPECT_FLOAT_EQ(surface->downs[0].x, 100.0f);
    EXPECT_FLOAT_EQ(surface->downs[0].y, 160.0f);  // 960 - 800: screen y grows upwards
    ASSERT_EQ(surface->ups.size(), 1u);
    EXPECT_FLOAT_EQ(surface->ups[0].x, 300.0f);
    EXPECT_GT(surface->dragged.x, 150.0f);  // the drag beyond the threshold arrived
    EXPECT_FLOAT_EQ(surface->dragged.y, 0.0f);
    // Space is held from frame 8 until frame 10, yet the press must count once, not once per frame
    // held.
    EXPECT_EQ(keys->spaceDown, 1);
    EXPECT_EQ(keys->maxHorizontal, 1.0f);
    EXPECT_EQ(focusLost, 0);
}
