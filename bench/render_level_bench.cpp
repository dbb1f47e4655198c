// Frame time of the window client playing level 1 at 540 x 960 on SDL's offscreen driver: PLAY is
// tapped, the finger steers, and 600 frames of the running level are timed (median and 99th
// percentile), with the time from the client's start to its first presented frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "client/sdl_mouse_script.h"
#include "client/window_client.h"
#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/random/random.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "scenes/game_build.h"
#include "support/frame_times.h"

using namespace engine;
using bench::FrameTimes;

namespace {

// Screen positions (origin bottom-left) to the 540 x 960 window's pixels (origin top-left).
void PushMouse(PointerEventKind kind, Vec2 screen) {
    PushMouseEvent(kind, static_cast<int>(screen.x), static_cast<int>(960.0f - screen.y));
}

void BM_LevelFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto dir = std::filesystem::temp_directory_path();
    for (const char* v : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        setenv(v, dir.c_str(), 0);
    constexpr int kWarmup = 60, kTimed = 600;
    for (auto _ : state) {
        Engine::Reset();
        SceneManager::ClearBuild();
        Random::InitState(1);
        scenes::RegisterGameBuild();
        SceneManager::LoadSceneNow(1);
        FrameTimes times(kWarmup, kTimed);
        bool started = true;
        WindowOptions o;
        o.frames = kWarmup + kTimed;
        o.fixedFrameSeconds = 1.0f / 60.0f;
        o.sound = false;
        if (const char* shot = std::getenv("REEF_BENCH_SHOT")) o.screenshotPath = shot;
        o.beforeFrame = [&](int frame) {
            if (frame == 10 || frame == 12) {
                auto play = FindGameObject("PlayButton");
                if (!play) {
                    started = false;
                    return;
                }
                Canvas::ForceUpdateCanvases();
                PushMouse(frame == 10 ? PointerEventKind::Down : PointerEventKind::Up,
                          play->GetComponent<RectTransform>()->ScreenCenter());
            }
            // Steer left and right the whole run.
            if (frame == 30) PushMouse(PointerEventKind::Down, {270, 300});
            if (frame > 30)
                PushMouse(PointerEventKind::Move,
                          {270.0f + 120.0f * static_cast<float>((frame / 40) % 2 ? 1 : -1), 300});
        };
        o.afterFrame = [&](int frame) { times.AfterFrame(frame); };
        if (WindowClient::Run(o) != 0 || !started || times.empty()) {
            state.SkipWithError("the level did not run in the window client");
            return;
        }
        times.Report(state);
        Engine::Reset();
    }
}
BENCHMARK(BM_LevelFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
