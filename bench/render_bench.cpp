// Frame time of the window client at 540 x 960 on SDL's offscreen driver: a track scene of the size
// of a level (platform pieces, fish, gates, pick-ups, scenery, particles, a HUD), the camera moving
// along it. Reports the median and 99th percentile over 600 frames, and the time from the start of
// the client to its first presented frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "client/window_client.h"
#include "content/content_catalog.h"
#include "content/mesh_kind.h"
#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/core/time.h"
#include "platform/render_model/camera.h"
#include "platform/render_model/effect_template.h"
#include "platform/render_model/light.h"
#include "platform/render_model/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_objects.h"
#include "support/frame_times.h"

using namespace engine;
using namespace content;
using bench::FrameTimes;

namespace {

// Moves along world z by speed times the frame's time: at 1/60 s a frame that is about 0.13 units,
// or some 80 units over the 601 frames. It sits on the rig, so the tilt of the camera below it
// does not affect the direction.
struct Mover : Component {
    float speed = 8.0f;
    void Update() override { transform().Translate({0, 0, speed * Time::deltaTime()}, Space::World); }
};

// Each call makes a new material, even for a colour used before, so the scene holds as many
// materials as placed pieces.
void Place(MeshKind kind, Vec3 at, Vec3 scale, Rgba colour = Rgba::White()) {
    auto obj = GameObject::Create(MeshKindName(kind));
    obj->transform().SetPosition(at);
    obj->transform().SetLocalScale(scale);
    obj->AddComponent<MeshRenderer>(kind, MakeMaterial("m", colour));
}

void BuildLevelLikeScene() {
    auto rig = GameObject::Create("Rig");
    rig->AddComponent<Mover>();
    auto cam = GameObject::Create("Main Camera", &rig->transform());
    cam->tag = "MainCamera";
    cam->transform().SetLocalPosition({0, 6, -9});
    cam->transform().SetLocalEulerAngles({25, 0, 0});
    cam->AddComponent<Camera>();
    GameObject::Create("Sun")->AddComponent<Light>()->transform().SetEulerAngles({50, 20, 0});

    Place(MeshKind::SeaFloor, {0, -12, 200}, {120, 1, 500});
    // Rows are 12 units apart, from z = 0 to 468, which puts the finish platform at 480 exactly
    // where a 41st row would be.
    for (int i = 0; i < 40; ++i) {
        const float z = static_cast<float>(i) * 12.0f;
        Place(MeshKind::PlatformPiece, {0, -0.5f, z}, {6, 1, 9});
        Place(MeshKind::Connector, {0, -0.5f, z + 7.5f}, {2, 1, 3});
        // The form repeats every six rows and the lane every three: row 4 gets form 4 at x = 0,
        // row 5 gets form 5 at x = 1.8. A given form is therefore always in the same lane.
        Place(FishFormMesh(i % 6), {static_cast<float>(i % 3 - 1) * 1.8f, 0.5f, z + 2}, {1, 1, 1});
        // Every fourth row has a gate, and the kinds alternate: rows 0, 8 and 16 give GateDegrade,
        // rows 4, 12 and 20 give GateUpgrade, since a remainder other than zero picks the first.
        if (i % 4 == 0)
            Place(i % 8 ? MeshKind::GateUpgrade : MeshKind::GateDegrade, {-1.5f, 1.5f, z + 5}, {2.5f, 3, 1});
        // Just even rows get here, so the index passed is 0, 2 or 4.
        if (i % 2 == 0) Place(PickupMesh(i % 6), {1.5f, 1.0f, z + 4}, {1, 1, 1});
        Place(i % 3 ? MeshKind::Rock : MeshKind::Coral, {static_cast<float>(i % 2 ? 9 : -9), -8, z},
              {3, 3, 3});
        Place(MeshKind::Seaweed, {static_cast<float>(i % 2 ? -7 : 7), -7, z + 6}, {2, 5, 2});
    }
    Place(MeshKind::FinishPlatform, {0, -0.5f, 480}, {6, 1, 9});
    auto puff = MakePuffEffect("Poof");
    for (int i = 0; i < 10; ++i) {
        auto fx = SpawnEffect(*puff, {0, 1, static_cast<float>(i) * 40.0f});
        auto ps = fx->GetComponent<ParticleSystem>();
        // Set on each spawned system, so that the puffs go on emitting through the timed frames
        // instead of ending early.
        ps->loop = true;
        ps->emissionRate = 30.0f;
    }

    auto canvas = CreateCanvas();
    auto bar = CreateUiElement<Image>("Health", canvas->transform());
    bar->color = Rgba(0.9f, 0.2f, 0.2f);
    bar->rectTransform()->sizeDelta = {600, 40};
    bar->rectTransform()->SetAnchoredPosition({0, 850});
    auto score = CreateUiElement<Text>("Score", canvas->transform());
    score->text = "Score 1234";
    score->fontSize = 60;
    score->color = Rgba::White();
    score->alignment = TextAnchor::MiddleCenter;
    score->rectTransform()->sizeDelta = {600, 100};
    score->rectTransform()->SetAnchoredPosition({0, 760});
}

void BM_WindowFrame(benchmark::State& state) {
    RegisterContent();
    // SDL chooses its drivers when it is initialised, so both must be set before
    // WindowClient::Run. The last argument, 1, replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto dir = std::filesystem::temp_directory_path();
    // Here the last argument is 0: a directory already set is kept, and just the unset ones go to
    // the temporary directory.
    for (const char* v : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        setenv(v, dir.c_str(), 0);
    for (auto _ : state) {
        Engine::Reset();
        // Built before FrameTimes exists, so building the scene cannot enter its figures.
        BuildLevelLikeScene();
        FrameTimes times;
        WindowOptions o;
        // 601 frames have 600 intervals between them.
        o.frames = 601;
        // Game time advances by the same amount however long a frame takes to draw, so the camera
        // passes the same views on a slow machine as on a fast one.
        o.fixedFrameSeconds = 1.0f / 60.0f;
        o.sound = false;
        // REEF_BENCH_SHOT=file.png keeps the last frame, to look at what was measured.
        if (const char* shot = std::getenv("REEF_BENCH_SHOT")) o.screenshotPath = shot;
        o.afterFrame = [&](int frame) { times.AfterFrame(frame); };
        // A failed client reports an error in place of counters, and the return leaves the
        // benchmark loop, as SkipWithError does not do so itself.
        if (WindowClient::Run(o) != 0) {
            state.SkipWithError("the window client did not start");
            return;
        }
        times.Report(state);
        Engine::Reset();
    }
}
// One iteration is a whole client run, so the library's own time is that of the run; the per-frame
// figures come from FrameTimes.
BENCHMARK(BM_WindowFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
