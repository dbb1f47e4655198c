// Frame time of the window client playing levels 1 and 10 at 540 x 960 on SDL's offscreen driver: PLAY is
// tapped, the finger steers, and 600 frames of the running level are timed (median and 99th
// percentile), each frame waited for until it is drawn, with the time from the client's start to
// its first presented frame. Beside it, in the same run, the floor: a minimal SDL + GL program
// drawing the same level's triangles from the same camera, frame by frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "client/sdl_mouse_script.h"
#include "client/window_client.h"
#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/random/random.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "scenes/game_build.h"
#include "support/frame_times.h"
#include "support/triangle_floor.h"

using namespace engine;
using bench::FrameTimes;

namespace {

constexpr int kWarmup = 60, kTimed = 600;

void PrepareEnvironment() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto dir = std::filesystem::temp_directory_path();
    for (const char* v : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        setenv(v, dir.c_str(), 0);
}

void LoadLevel(int level) {
    Engine::Reset();
    EventSystem::Reset();
    Input::Reset();
    SceneManager::ClearBuild();
    Random::InitState(1);
    scenes::RegisterGameBuild();
    SceneManager::LoadSceneNow(level);
}

// The player's input: PLAY tapped at frames 10 and 12, then the finger steers left and right the
// whole run. Positions are on the screen (origin bottom-left). False when there is no PLAY.
bool Script(int frame, const std::function<void(PointerEventKind, Vec2)>& send) {
    if (frame == 10 || frame == 12) {
        auto play = FindGameObject("PlayButton");
        if (!play) return false;
        Canvas::ForceUpdateCanvases();
        send(frame == 10 ? PointerEventKind::Down : PointerEventKind::Up,
             play->GetComponent<RectTransform>()->ScreenCenter());
    }
    if (frame == 30) send(PointerEventKind::Down, {270, 300});
    if (frame > 30)
        send(PointerEventKind::Move, {270.0f + 120.0f * static_cast<float>((frame / 40) % 2 ? 1 : -1), 300});
    return true;
}

void BM_LevelFrame(benchmark::State& state) {
    PrepareEnvironment();
    for (auto _ : state) {
        LoadLevel(static_cast<int>(state.range(0)));
        FrameTimes times(kWarmup, kTimed);
        bool started = true;
        WindowOptions o;
        o.frames = kWarmup + kTimed;
        o.fixedFrameSeconds = 1.0f / 60.0f;
        o.sound = false;
        o.maxFramesInFlight = 1;  // each frame is timed until it is drawn
        if (const char* shot = std::getenv("REEF_BENCH_SHOT")) o.screenshotPath = shot;
        o.beforeFrame = [&](int frame) {
            started = Script(frame,
                             [](PointerEventKind kind, Vec2 screen) {
                                 // Screen positions to the 540 x 960 window's pixels (origin top-left).
                                 PushMouseEvent(kind, static_cast<int>(screen.x),
                                                static_cast<int>(960.0f - screen.y));
                             }) &&
                      started;
        };
        o.afterFrame = [&](int frame) { times.AfterFrame(frame); };
        FrameStats last;
        std::vector<int> drawCalls;  // of every timed frame drawn
        drawCalls.reserve(kTimed);
        o.frameStats = [&](const FrameStats& s) {
            if (s.frame > kWarmup && s.framesDrawn != last.framesDrawn)
                drawCalls.push_back(s.sceneDrawCalls + s.uiDrawCalls);
            last = s;
        };
        if (WindowClient::Run(o) != 0 || !started || times.empty()) {
            state.SkipWithError("the level did not run in the window client");
            return;
        }
        times.Report(state);
        state.counters["drawn_frames"] = static_cast<double>(last.framesDrawn);
        state.counters["draw_calls"] = last.sceneDrawCalls + last.uiDrawCalls;
        if (!drawCalls.empty()) {
            // The last frame alone moves with what happens to be in view; the spread over the run
            // shows the frames where the still meshes' merge lags behind.
            std::sort(drawCalls.begin(), drawCalls.end());
            state.counters["draw_calls_median"] = drawCalls[drawCalls.size() / 2];
            state.counters["draw_calls_p95"] = drawCalls[drawCalls.size() * 95 / 100];
            state.counters["draw_calls_max"] = drawCalls.back();
        }
        Engine::Reset();
    }
}
BENCHMARK(BM_LevelFrame)->Arg(1)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

// Frames drawn per second of game (frames of 1/60 s) in each state of level 1 in the window client:
// the title over the level (its fish swim), the run, the window hidden while the run goes on (the
// bench pauses nothing on focus loss), and the pause panel once its animation has ended. Counted
// frames, not time: the same on any machine.
void BM_FramesDrawnPerSecond(benchmark::State& state) {
    PrepareEnvironment();
    struct Span {
        const char* name;
        int from, to;  // frames counted: from + 1 .. to
    };
    constexpr int kPlayAt = 240, kHideAt = 360, kShowAt = 420, kPauseAt = 422, kEnd = 680;
    const Span spans[] = {{"title_fps", 120, kPlayAt - 1},
                          {"running_fps", kPlayAt + 60, kHideAt - 1},
                          {"hidden_fps", kHideAt, kShowAt - 1},
                          {"paused_fps", kPauseAt + 138, kEnd}};
    auto tap = [](const char* name, PointerEventKind kind) {
        auto button = FindGameObject(name);
        if (!button) return false;
        Canvas::ForceUpdateCanvases();
        const Vec2 at = button->GetComponent<RectTransform>()->ScreenCenter();
        PushMouseEvent(kind, static_cast<int>(at.x), static_cast<int>(960.0f - at.y));
        return true;
    };
    for (auto _ : state) {
        LoadLevel(1);
        bool scripted = true;
        std::vector<int64_t> presented{0};
        WindowOptions o;
        o.frames = kEnd;
        o.fixedFrameSeconds = 1.0f / 60.0f;
        o.sound = false;
        if (const char* shot = std::getenv("REEF_BENCH_SHOT")) o.screenshotPath = shot;
        o.beforeFrame = [&](int frame) {
            if (frame == kPlayAt || frame == kPlayAt + 2)
                scripted =
                    tap("PlayButton", frame == kPlayAt ? PointerEventKind::Down : PointerEventKind::Up) &&
                    scripted;
            // The finger steers a little, and lets go as the window is shown again.
            if (frame == kPlayAt + 20) PushMouseEvent(PointerEventKind::Down, 270, 660);
            if (frame > kPlayAt + 20 && frame < kShowAt)
                PushMouseEvent(PointerEventKind::Move, (frame / 20) % 2 ? 290 : 250, 660);
            if (frame == kShowAt) PushMouseEvent(PointerEventKind::Up, 270, 660);
            if (frame == kHideAt || frame == kShowAt) {
                SDL_Event e{};
                e.type = SDL_WINDOWEVENT;
                e.window.event = frame == kHideAt ? SDL_WINDOWEVENT_HIDDEN : SDL_WINDOWEVENT_SHOWN;
                SDL_PushEvent(&e);
            }
            if (frame == kPauseAt || frame == kPauseAt + 2)
                scripted =
                    tap("PauseButton", frame == kPauseAt ? PointerEventKind::Down : PointerEventKind::Up) &&
                    scripted;
        };
        o.frameStats = [&](const FrameStats& s) { presented.push_back(s.framesPresented); };
        if (WindowClient::Run(o) != 0 || !scripted || presented.size() != static_cast<size_t>(kEnd + 1)) {
            state.SkipWithError("the level did not run its states in the window client");
            return;
        }
        for (const Span& span : spans)
            state.counters[span.name] = static_cast<double>(presented[static_cast<size_t>(span.to)] -
                                                            presented[static_cast<size_t>(span.from)]) *
                                        60.0 / static_cast<double>(span.to - span.from);
        Engine::Reset();
    }
}
BENCHMARK(BM_FramesDrawnPerSecond)->Iterations(1)->Unit(benchmark::kMillisecond);

// Overdraw of the window client's scene: the samples shaded (those passing the depth test: the
// shader runs for them) per sample of the viewport, median and most over the frames of the running
// level, scripted as in BM_LevelFrame.
void BM_LevelOverdraw(benchmark::State& state) {
    PrepareEnvironment();
    for (auto _ : state) {
        LoadLevel(static_cast<int>(state.range(0)));
        std::vector<double> ratios;
        WindowOptions o;
        o.frames = kWarmup + 240;
        o.fixedFrameSeconds = 1.0f / 60.0f;
        o.sound = false;
        o.countSamplesShaded = true;
        o.beforeFrame = [&](int frame) {
            Script(frame, [](PointerEventKind kind, Vec2 screen) {
                PushMouseEvent(kind, static_cast<int>(screen.x), static_cast<int>(960.0f - screen.y));
            });
        };
        int64_t presented = 0;
        o.frameStats = [&](const FrameStats& s) {
            if (s.frame > kWarmup && s.framesPresented != presented && s.viewportSamples > 0)
                ratios.push_back(static_cast<double>(s.sceneSamplesShaded) /
                                 static_cast<double>(s.viewportSamples));
            presented = s.framesPresented;
        };
        if (WindowClient::Run(o) != 0 || ratios.empty()) {
            state.SkipWithError("the level did not run in the window client");
            return;
        }
        std::sort(ratios.begin(), ratios.end());
        state.counters["overdraw_median"] = ratios[ratios.size() / 2];
        state.counters["overdraw_max"] = ratios.back();
        Engine::Reset();
    }
}
BENCHMARK(BM_LevelOverdraw)->Arg(1)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LevelFrameFloor(benchmark::State& state) {
    PrepareEnvironment();
    for (auto _ : state) {
        // The same run headless, for the camera of every frame and the level's triangles.
        LoadLevel(static_cast<int>(state.range(0)));
        Screen::SetSize(540, 960);
        bench::TriangleFloor floor;
        for (int frame = 1; frame <= kWarmup + kTimed; ++frame) {
            Script(frame, [](PointerEventKind kind, Vec2 screen) {
                if (kind == PointerEventKind::Down) PointerInput::Down(PointerInput::kMousePointerId, screen);
                if (kind == PointerEventKind::Move) PointerInput::Move(PointerInput::kMousePointerId, screen);
                if (kind == PointerEventKind::Up) PointerInput::Up(PointerInput::kMousePointerId, screen);
            });
            Engine::FrameSeconds(1.0f / 60.0f);
            if (frame == kWarmup) floor.CollectScene();
            floor.RecordCamera();
        }
        Engine::Reset();
        FrameTimes times(kWarmup, kTimed);
        if (!floor.Run(times) || times.empty()) {
            state.SkipWithError("no window or GL context for the floor");
            return;
        }
        times.Report(state);
        state.counters["level_triangles"] = static_cast<double>(floor.triangles());
    }
}
BENCHMARK(BM_LevelFrameFloor)->Arg(1)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
