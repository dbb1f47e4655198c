#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/window_client.h"
#include "content/content_catalog.h"
#include "content/mesh_kind.h"
#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/render_model/camera.h"
#include "platform/render_model/light.h"
#include "platform/render_model/mesh_renderer.h"
#include "platform/render_model/particle_system.h"
#include "platform/render_model/render_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_objects.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace content;

namespace {

struct Picture {
    int w = 0, h = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, stbi_image_free};
    // Colour at a pixel, origin top-left, channels 0..1.
    Rgba At(int x, int y) const {
        const unsigned char* p = data.get() + (static_cast<size_t>(y) * w + x) * 3;
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }
};

// Pixels whose colour differs at all between two pictures of the same size.
int DifferingPixels(const Picture& one, const Picture& other) {
    int differing = 0;
    for (int y = 0; y < one.h; ++y)
        for (int x = 0; x < one.w; ++x) {
            const Rgba a = one.At(x, y), b = other.At(x, y);
            differing += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.0f;
        }
    return differing;
}

float Luma(Rgba c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

class WindowClientTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterContent();
        EventSystem::Reset();  // no pointer left held by an earlier test
        Input::Reset();
        dir = std::filesystem::temp_directory_path() / ("reef_render_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        for (const char* v : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
            setenv(v, dir.c_str(), 0);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(dir);
    }

    // Renders the current scene offscreen at 540 x 960 and loads the picture.
    Picture Shoot(int frames = 3, std::function<void(int)> beforeFrame = nullptr, bool gles = false) {
        WindowOptions o;
        o.gles = gles;
        o.beforeFrame = std::move(beforeFrame);
        o.screenshotPath = (dir / "shot.png").string();
        o.frames = frames;
        Picture pic = ShootWith(o);
        // For looking at the pictures: REEF_SHOT_DIR=folder keeps a copy named after the test.
        if (const char* keep = std::getenv("REEF_SHOT_DIR")) {
            auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::filesystem::copy_file(o.screenshotPath,
                                       std::filesystem::path(keep) / (std::string(info->name()) + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return pic;
    }

    // Runs the client with these options, its screenshot written and loaded.
    Picture ShootWith(const WindowOptions& o) {
        EXPECT_EQ(WindowClient::Run(o), 0);
        Picture pic;
        int n = 0;
        pic.data.reset(stbi_load(o.screenshotPath.c_str(), &pic.w, &pic.h, &n, 3));
        EXPECT_TRUE(pic.data) << "no picture at " << o.screenshotPath;
        return pic;
    }

    Ref<Camera> MakeCamera() {
        auto cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().SetPosition({0, 5, -8});
        cam->transform().LookAt({0, 0, 6});
        GameObject::Create("Sun")->AddComponent<Light>()->transform().SetEulerAngles({50, 20, 0});
        return cam->AddComponent<Camera>();
    }

    Ref<MeshRenderer> Fish(Vec3 at, Rgba colour, bool glow) {
        auto obj = GameObject::Create("Fish");
        obj->transform().SetPosition(at);
        auto r = obj->AddComponent<MeshRenderer>(MeshKind::FishForm3, MakeMaterial("Fish", Rgba::White()));
        MaterialPropertyBlock block;
        block.SetColor("_Color", colour);
        r->SetPropertyBlock(block);
        if (glow) r->material().EnableKeyword("BOOLEAN_A21E3204_ON");
        return r;
    }

    // The pixel (origin top-left) where a world point appears.
    static std::pair<int, int> PixelOf(const Camera& cam, Vec3 world, const Picture& pic) {
        Vec3 v = cam.WorldToViewportPoint(world, static_cast<float>(pic.w) / static_cast<float>(pic.h));
        return {static_cast<int>(v.x * static_cast<float>(pic.w)),
                static_cast<int>((1.0f - v.y) * static_cast<float>(pic.h))};
    }

    std::filesystem::path dir;
};

}  // namespace

TEST_F(WindowClientTest, TestSceneShowsPlatformFishAndButtonWhereExpected) {
    auto cam = MakeCamera();
    auto platform = GameObject::Create("Platform");
    platform->transform().SetPosition({0, -0.25f, 6});
    platform->transform().SetLocalScale({4, 0.5f, 12});
    platform->AddComponent<MeshRenderer>(MeshKind::PlatformPiece, MakeMaterial("Stone", Rgba::White()));
    // Two magenta fish: the right one glows.
    const Vec3 plainAt{-1.2f, 1.0f, 3.0f}, glowAt{1.2f, 1.0f, 3.0f};
    Fish(plainAt, Rgba(1, 0, 1), false);
    Fish(glowAt, Rgba(1, 0, 1), true);

    auto canvas = CreateCanvas();
    auto button = CreateUiElement<Image>("Play", canvas->transform());
    button->color = Rgba(0.1f, 0.8f, 0.2f);
    button->gameObject().AddComponent<Button>();
    auto rt = button->rectTransform();
    rt->sizeDelta = {400, 160};
    rt->SetAnchoredPosition({0, -700});  // canvas units from the centre of the 1080 x 1920 layout

    Picture pic = Shoot();
    ASSERT_EQ(pic.w, 540);
    ASSERT_EQ(pic.h, 960);

    // Not blank: the top shows the water, bluer than red.
    Rgba sky = pic.At(270, 20);
    EXPECT_GT(sky.b, sky.r + 0.1f);
    int distinct = 0;
    Rgba prev = pic.At(0, 0);
    for (int y = 0; y < pic.h; y += 16)
        for (int x = 0; x < pic.w; x += 16) {
            Rgba c = pic.At(x, y);
            if (std::fabs(c.r - prev.r) + std::fabs(c.g - prev.g) + std::fabs(c.b - prev.b) > 0.05f)
                ++distinct;
            prev = c;
        }
    EXPECT_GT(distinct, 50);

    // The platform's sandy top just in front of the fish, warmer than the water.
    auto [px, py] = PixelOf(*cam, {0, 0, 8}, pic);
    Rgba stone = pic.At(px, py);
    EXPECT_GT(stone.r, stone.b) << px << "," << py;

    // The fish in their own colour (the property block's), the glowing one brighter.
    auto [fx, fy] = PixelOf(*cam, plainAt, pic);
    auto [gx, gy] = PixelOf(*cam, glowAt, pic);
    Rgba fish = pic.At(fx, fy), glow = pic.At(gx, gy);
    EXPECT_GT(fish.r, fish.g + 0.15f) << fx << "," << fy;
    EXPECT_GT(fish.b, fish.g + 0.15f) << fx << "," << fy;
    EXPECT_GT(Luma(glow), Luma(fish) + 0.05f);

    // The button: canvas scale 0.5, so its centre is 350 px below the screen centre.
    Rgba b = pic.At(270, 480 + 350);
    EXPECT_GT(b.g, 0.6f);
    EXPECT_LT(b.r, 0.3f);
    // And nothing of it past its edge (200 x 80 px on screen).
    Rgba outside = pic.At(270 + 110, 480 + 350);
    EXPECT_LT(outside.g, 0.6f);
}

TEST_F(WindowClientTest, EveryMeshKindDrawsAtItsPlace) {
    auto cam = MakeCamera();
    cam->transform().SetPosition({0, 0, -14});
    cam->transform().LookAt({0, 0, 0});
    Picture empty = Shoot(2);

    // A gallery: five columns, one object per kind (the fish at their own size, the rest 1.5 units;
    // the piece with a gap's abyss flattened, so that its shaft does not cover the rows below).
    struct Placed {
        MeshKind kind;
        Vec3 at;
    };
    std::vector<Placed> placed;
    const int count = static_cast<int>(MeshKind::Count) - 1;
    // The rows share the picture's height, however many kinds there are.
    const int rows = (count + 4) / 5;
    const float rowStep = std::min(2.2f, 14.6f / static_cast<float>(std::max(1, rows - 1)));
    for (int i = 0; i < count; ++i) {
        MeshKind kind = static_cast<MeshKind>(i + 1);
        Vec3 at{-3.6f + 1.8f * static_cast<float>(i % 5),
                rowStep * (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(i / 5)), 0.0f};
        auto obj = GameObject::Create(MeshKindName(kind));
        obj->transform().SetPosition(at);
        obj->transform().SetEulerAngles({15, -35, 0});
        const bool fish = kind >= MeshKind::FishForm0 && kind <= MeshKind::FishForm5;
        if (!fish)
            obj->transform().SetLocalScale({1.5f, kind == MeshKind::PlatformStart ? 0.2f : 1.5f, 1.5f});
        obj->AddComponent<MeshRenderer>(kind, MakeMaterial("Plain", Rgba::White()));
        placed.push_back({kind, at});
    }
    Picture pic = Shoot(2);
    for (const auto& p : placed) {
        auto [x, y] = PixelOf(*cam, p.at, pic);
        // The whole neighbourhood read below must be in the picture.
        ASSERT_TRUE(x >= 8 && y >= 8 && x < pic.w - 8 && y < pic.h - 8)
            << MeshKindName(p.kind) << " is off the picture";
        float most = 0.0f;
        for (int dy = -8; dy <= 8; dy += 2)
            for (int dx = -8; dx <= 8; dx += 2) {
                Rgba a = pic.At(x + dx, y + dy), b = empty.At(x + dx, y + dy);
                most = std::max(most, std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b));
            }
        EXPECT_GT(most, 0.15f) << MeshKindName(p.kind) << " at " << x << "," << y;
    }
}

// Objects that keep still go out together in one draw; whatever of them later moves, turns, changes
// colour, is switched off or destroyed is drawn as it is now: the picture is that of the changed
// scene drawn from the start.
TEST_F(WindowClientTest, StillObjectsDrawnTogetherShowWhatChangedSince) {
    const MeshKind kinds[] = {MeshKind::Cube, MeshKind::Sphere, MeshKind::Cylinder, MeshKind::Rock,
                              MeshKind::PlatformPiece};
    std::vector<Ref<GameObject>> row;
    auto build = [&] {
        Engine::Reset();
        MakeCamera();
        row.clear();
        for (int i = 0; i < 10; ++i) {
            auto obj = GameObject::Create("Still");
            obj->transform().SetPosition(
                {-3.6f + 0.8f * static_cast<float>(i), 0.0f, 3.0f + static_cast<float>(i % 2)});
            obj->transform().SetLocalScale({0.6f, 0.6f, 0.6f});
            const float shade = 0.3f + 0.07f * static_cast<float>(i);
            obj->AddComponent<MeshRenderer>(kinds[i % 5],
                                            MakeMaterial("Plain", Rgba(shade, 0.9f - shade, 0.5f)));
            row.emplace_back(obj);
        }
    };
    auto change = [&] {
        row[0]->transform().SetPosition({-3.6f, 1.5f, 3.0f});
        row[1]->transform().SetEulerAngles({0, 45, 30});
        row[2]->GetComponent<MeshRenderer>()->material().color = Rgba(1, 0.1f, 0.1f);
        row[3]->SetActive(false);
        Destroy(row[4]);
        MaterialPropertyBlock block;
        block.SetColor("_Color", Rgba(0.1f, 0.1f, 1.0f));
        row[5]->GetComponent<MeshRenderer>()->SetPropertyBlock(block);
    };
    constexpr int kChangeAt = 4, kFrames = 7;
    auto shoot = [&](std::function<void(int)> beforeFrame, int& mergedDraws) {
        WindowOptions o;
        o.screenshotPath = (dir / "still.png").string();
        o.frames = kFrames;
        o.fixedFrameSeconds = 1.0f / 60.0f;
        o.beforeFrame = std::move(beforeFrame);
        o.frameStats = [&](const FrameStats& s) {
            if (s.frame == kChangeAt - 1) mergedDraws = s.sceneDrawCalls;
        };
        return ShootWith(o);
    };

    build();
    int draws = 0, unused = 0;
    Picture changed = shoot(
        [&](int frame) {
            if (frame == kChangeAt) change();
        },
        draws);
    build();
    change();
    Picture fresh = shoot(nullptr, unused);
    ASSERT_TRUE(changed.data && fresh.data);

    // Five kinds of mesh, yet with the water behind them fewer draws than kinds.
    EXPECT_LT(draws, 5);
    EXPECT_EQ(DifferingPixels(changed, fresh), 0);
}

// Meshes with a copy or two in view that move every frame go out together too, each where it is
// in the frame drawn: the picture is that of the same objects standing there from the start (drawn
// as still ones).
TEST_F(WindowClientTest, ObjectsMovingEveryFrameAreDrawnTogetherWhereTheyAre) {
    const MeshKind kinds[] = {MeshKind::Cube, MeshKind::Cylinder, MeshKind::Rock, MeshKind::Starfish,
                              MeshKind::Shell};
    constexpr int kFrames = 6;
    std::vector<Ref<GameObject>> row;
    auto placeAt = [&](int frame) {
        for (size_t i = 0; i < row.size(); ++i)
            row[i]->transform().SetPosition({-3.6f + 0.8f * static_cast<float>(i),
                                             0.2f * static_cast<float>(frame) + (i % 2 ? 1.2f : 0.0f),
                                             3.0f + 0.3f * static_cast<float>(frame)});
    };
    auto build = [&] {
        Engine::Reset();
        MakeCamera();
        row.clear();
        for (size_t i = 0; i < 2 * std::size(kinds); ++i) {
            auto obj = GameObject::Create("Mover");
            obj->transform().SetLocalScale({0.6f, 0.6f, 0.6f});
            const float shade = 0.3f + 0.06f * static_cast<float>(i);
            obj->AddComponent<MeshRenderer>(kinds[i % std::size(kinds)],
                                            MakeMaterial("Plain", Rgba(0.9f, shade, 1.0f - shade)));
            row.emplace_back(obj);
        }
    };
    auto shoot = [&](std::function<void(int)> beforeFrame, int& draws) {
        WindowOptions o;
        o.screenshotPath = (dir / "moving.png").string();
        o.frames = kFrames;
        o.fixedFrameSeconds = 1.0f / 60.0f;
        o.beforeFrame = std::move(beforeFrame);
        o.frameStats = [&](const FrameStats& s) { draws = s.sceneDrawCalls; };
        return ShootWith(o);
    };

    build();
    int movingDraws = 0, unused = 0;
    Picture moving = shoot([&](int frame) { placeAt(frame); }, movingDraws);
    build();
    placeAt(kFrames);
    Picture standing = shoot(nullptr, unused);
    ASSERT_TRUE(moving.data && standing.data);

    // Five meshes, two copies each, moving: fewer draws than meshes, the water behind them included.
    EXPECT_LT(movingDraws, 5);
    EXPECT_EQ(DifferingPixels(moving, standing), 0);
}

// A frame is drawn only when its picture changes: a scene where nothing moves is drawn while the
// water plays on, then no more until something moves; a hidden window is not drawn at all.
TEST_F(WindowClientTest, FramesAreDrawnOnlyWhenThePictureChanges) {
    MakeCamera();
    auto box = GameObject::Create("Box");
    box->transform().SetPosition({0, 0, 6});
    box->AddComponent<MeshRenderer>(MeshKind::Cube, MakeMaterial("Plain", Rgba(0.9f, 0.5f, 0.2f)));
    constexpr int kSecond = 60;  // frames of 1/60 s
    constexpr int kMoveAt = 4 * kSecond, kHideAt = 6 * kSecond, kShowAt = 8 * kSecond, kEnd = 10 * kSecond;
    std::vector<int64_t> presented{0};  // by frame, from frame 0
    WindowOptions o;
    o.frames = kEnd;
    o.fixedFrameSeconds = 1.0f / 60.0f;
    o.sound = false;
    o.beforeFrame = [&](int frame) {
        if (frame == kMoveAt) box->transform().SetPosition({0.5f, 0, 6});
        // Hidden, while the box moves every frame.
        if (frame >= kHideAt && frame < kShowAt)
            box->transform().SetPosition({0.5f + 0.01f * static_cast<float>(frame - kHideAt), 0, 6});
        if (frame == kHideAt || frame == kShowAt) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = frame == kHideAt ? SDL_WINDOWEVENT_HIDDEN : SDL_WINDOWEVENT_SHOWN;
            SDL_PushEvent(&e);
        }
    };
    o.frameStats = [&](const FrameStats& s) { presented.push_back(s.framesPresented); };
    ASSERT_EQ(WindowClient::Run(o), 0);
    ASSERT_EQ(presented.size(), static_cast<size_t>(kEnd + 1));
    // Frames drawn among frames from + 1 to `to`.
    auto drawn = [&](int from, int to) {
        return presented[static_cast<size_t>(to)] - presented[static_cast<size_t>(from)];
    };
    struct Case {
        const char* what;
        int from, to;
        int64_t least, most;
    };
    const Case cases[] = {
        {"the first frames, the water playing on", 0, kSecond - 1, kSecond - 1, kSecond - 1},
        {"still", 2 * kSecond + 2, kMoveAt - 1, 0, 0},
        {"the move", kMoveAt - 1, kMoveAt, 1, 1},
        {"still after the move", kMoveAt + kSecond + 2, kHideAt - 1, 0, 0},
        {"hidden while the box moves", kHideAt, kShowAt - 1, 0, 0},
        {"shown again", kShowAt - 1, kShowAt, 1, 1},
        {"still after being shown", kShowAt + kSecond + 2, kEnd, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_GE(drawn(c.from, c.to), c.least) << c.what;
        EXPECT_LE(drawn(c.from, c.to), c.most) << c.what;
    }
}

TEST_F(WindowClientTest, NoCameraStillDrawsTheInterface) {
    auto canvas = CreateCanvas();
    auto panel = CreateUiElement<Image>("Panel", canvas->transform());
    panel->color = Rgba(1, 1, 0);
    panel->rectTransform()->sizeDelta = {1080, 1920};
    Picture pic = Shoot(1);
    Rgba c = pic.At(270, 480);
    EXPECT_GT(c.r, 0.9f);
    EXPECT_GT(c.g, 0.9f);
    EXPECT_LT(c.b, 0.1f);
}

TEST_F(WindowClientTest, InterfaceShowsTextButtonStatesAndClipsMaskedContent) {
    auto canvas = CreateCanvas();
    auto place = [](Graphic& g, Vec2 size, Vec2 at) {
        g.rectTransform()->sizeDelta = size;
        g.rectTransform()->SetAnchoredPosition(at);
    };
    // A white title on a dark panel.
    auto panel = CreateUiElement<Image>("Panel", canvas->transform());
    panel->color = Rgba(0.1f, 0.1f, 0.2f);
    place(*panel, {800, 200}, {0, 600});
    auto title = CreateUiElement<Text>("Title", panel->transform());
    title->text = "REEF RUN";
    title->fontSize = 120;
    title->color = Rgba::White();
    title->alignment = TextAnchor::MiddleCenter;
    place(*title, {800, 200}, {0, 0});
    // Two buttons of one colour: the second is not interactable.
    auto live = CreateUiElement<Image>("Live", canvas->transform());
    live->color = Rgba(0.1f, 0.4f, 1.0f);
    live->gameObject().AddComponent<Button>();
    place(*live, {300, 150}, {-250, 0});
    auto dead = CreateUiElement<Image>("Dead", canvas->transform());
    dead->color = Rgba(0.1f, 0.4f, 1.0f);
    dead->gameObject().AddComponent<Button>()->interactable = false;
    place(*dead, {300, 150}, {250, 0});
    // A masked view 400 high whose content is 1000 high: nothing of it shows past the mask.
    auto view = CreateUiElement<Image>("View", canvas->transform());
    view->color = Rgba(0, 0, 0, 0.01f);
    view->gameObject().AddComponent<RectMask2D>();
    place(*view, {400, 400}, {0, -600});
    auto content = CreateUiElement<Image>("Content", view->transform());
    content->color = Rgba(1, 0.5f, 0);
    place(*content, {400, 1000}, {0, 0});

    Picture pic = Shoot(1);
    // Canvas scale 0.5: canvas (x, y) from the centre is pixel (270 + x/2, 480 - y/2).
    auto px = [&](float x, float y) {
        return pic.At(static_cast<int>(270 + x / 2), static_cast<int>(480 - y / 2));
    };
    int bright = 0, dark = 0;
    for (int y = 480 - 300 - 40; y < 480 - 300 + 40; ++y)
        for (int x = 270 - 180; x < 270 + 180; ++x) (Luma(pic.At(x, y)) > 0.8f ? bright : dark)++;
    EXPECT_GT(bright, 400);       // the letters
    EXPECT_GT(dark, 4 * bright);  // on the panel
    Rgba on = px(-250, 0), off = px(250, 0);
    EXPECT_GT(on.b, 0.9f);
    EXPECT_LT(off.b, on.b - 0.3f);         // greyed
    EXPECT_GT(px(0, -600).r, 0.9f);        // inside the mask
    EXPECT_LT(px(0, -600 + 300).r, 0.5f);  // the content's top half, cut off
    EXPECT_LT(px(0, -600 - 300).r, 0.5f);
}

TEST_F(WindowClientTest, AHeldButtonLooksPressed) {
    auto canvas = CreateCanvas();
    auto button = CreateUiElement<Image>("Button", canvas->transform());
    button->color = Rgba(1.0f, 0.8f, 0.2f);
    button->gameObject().AddComponent<Button>();
    button->rectTransform()->sizeDelta = {400, 200};
    Picture pic = Shoot(4, [](int frame) {
        if (frame != 2) return;
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 270;
        e.button.y = 480;
        SDL_PushEvent(&e);
    });
    Rgba c = pic.At(270, 480);
    EXPECT_LT(c.r, 0.85f);  // darker than the button's own colour while held
    EXPECT_GT(c.r, 0.5f);
}

TEST_F(WindowClientTest, OpenGlEsShadersDrawTheSameScene) {
    // The shaders stay within what GLES 3.0 accepts, so the phone build can use them as they are.
    auto cam = MakeCamera();
    Fish({0, 1, 3}, Rgba(1, 0, 1), false);
    Picture core = Shoot(2);
    Picture es = Shoot(2, nullptr, true);
    EXPECT_EQ(log.CountContaining("Window: OpenGL ES 3"), 1);  // an ES context was made, not the fallback
    auto [x, y] = PixelOf(*cam, {0, 1, 3}, core);
    Rgba a = core.At(x, y), b = es.At(x, y);
    EXPECT_NEAR(a.r, b.r, 0.05f);
    EXPECT_NEAR(a.g, b.g, 0.05f);
    EXPECT_NEAR(a.b, b.b, 0.05f);
    EXPECT_GT(b.r, b.g + 0.15f);
}

// Edges are smoothed: a bright slab tilted across the dark water leaves pixels of in-between
// brightness along its edges, in both kinds of context.
TEST_F(WindowClientTest, EdgesAreAntiAliasedInEveryContext) {
    auto cam = MakeCamera();
    cam->backgroundColor = Rgba(0.0f, 0.0f, 0.0f);
    RenderSettings::Current().gradientBackground = false;
    auto slab = GameObject::Create("Slab");
    slab->transform().SetPosition({0, 1, 6});
    slab->transform().SetRotation(cam->transform().rotation() * Quat::Euler(0, 0, 25));
    slab->transform().SetLocalScale({3, 3, 0.1f});
    auto white = MakeMaterial("White", Rgba::White());
    white->emission = 1.0f;  // unlit: one flat colour inside the edges
    slab->AddComponent<MeshRenderer>(MeshKind::Cube, white);
    for (bool gles : {false, true}) {
        SCOPED_TRACE(gles ? "OpenGL ES" : "OpenGL");
        Picture pic = Shoot(2, nullptr, gles);
        ASSERT_TRUE(pic.data);
        int inside = 0, between = 0;
        for (int y = 0; y < pic.h; y += 2)
            for (int x = 0; x < pic.w; ++x) {
                const float l = Luma(pic.At(x, y));
                inside += l > 0.9f;
                between += l > 0.15f && l < 0.75f;
            }
        EXPECT_GT(inside, 2000) << "the slab is not in the picture";
        // Its outline crosses about 300 of the rows read; a jagged one has no pixels in between.
        EXPECT_GT(between, 150);
    }
    RenderSettings::Current() = RenderSettings{};
}

TEST_F(WindowClientTest, ParticlesAreDrawnInTheirColour) {
    auto cam = MakeCamera();
    Picture empty = Shoot(20);
    auto fx = GameObject::Create("Bubbles");
    fx->transform().SetPosition({0, 2, 4});
    auto ps = fx->AddComponent<ParticleSystem>();
    ps->startColor = Rgba(1.0f, 0.9f, 0.0f);
    ps->emissionRate = 200.0f;
    ps->startSpeed = 0.3f;
    ps->startSize = 0.6f;
    ps->startLifetime = 2.0f;
    ps->fadeOut = false;
    Picture pic = Shoot(20);
    auto [x, y] = PixelOf(*cam, {0, 2, 4}, pic);
    Rgba a = pic.At(x, y), b = empty.At(x, y);
    EXPECT_GT(a.r, b.r + 0.3f);
    EXPECT_GT(a.g, a.b + 0.3f);  // yellow over the blue water
}

TEST_F(WindowClientTest, AGameThatQuitsEarlyWritesNoScreenshotAndSaysSo) {
    struct Quitter : Component {
        void Update() override {
            if (Time::frameCount() == 2) Application::Quit();
        }
    };
    GameObject::Create("q")->AddComponent<Quitter>();
    WindowOptions o;
    o.screenshotPath = (dir / "never.png").string();
    o.frames = 5;
    EXPECT_EQ(WindowClient::Run(o), 2);
    EXPECT_FALSE(std::filesystem::exists(o.screenshotPath));
    EXPECT_EQ(log.CountContaining("nothing written"), 1);
}
