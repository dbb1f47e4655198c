// Building a level scene's track for the longest level of the shipped tuning: the track
// generator's pools and their stock, then the layout, the final platform and the published path.
// A second benchmark lays the same track again on warm pools (unload, then load).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "config/game_config.h"
#include "config/game_config_loader.h"
#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/random/random.h"
#include "track/kx_level_controller.h"
#include "track/kx_platform_controller.h"

namespace {

// A platform piece as a scene would make it: the piece with a visual child.
engine::PrefabRef PieceTemplate(const char* name) {
    return engine::MakePrefab(name, [name] {
        auto piece = engine::GameObject::Create(name);
        engine::GameObject::Create("Visual", &piece->transform());
        return piece;
    });
}

struct TrackScene {
    std::shared_ptr<GameConfig> config = GameConfigLoader::LoadDefault();
    float longest = *std::max_element(config->PlatformLengths.begin(), config->PlatformLengths.end());
    engine::PrefabRef start = PieceTemplate("Start"), end = PieceTemplate("End"), mid = PieceTemplate("Mid"),
                      connector = PieceTemplate("Connector");

    engine::Ref<KxPlatformController> Build() const {
        auto track = engine::GameObject::Create("Track")->AddComponent<KxPlatformController>();
        track->_configs = config;
        track->_finalPlatform = engine::GameObject::Create("Final");
        track->_startPlatform = start;
        track->_endPlatform = end;
        track->_midPlatform = mid;
        track->_connectors = connector;
        track->_poolContainer = engine::GameObject::Create("Pools");
        return track;
    }
};

void BM_BuildLongestLevelTrack(benchmark::State& state) {
    TrackScene scene;
    static auto levelController = KxLevelController::Create();
    int pieces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Reset();
        engine::Random::InitState(7);
        state.ResumeTiming();
        auto track = scene.Build();
        track->Initialize();
        track->LoadGame(true, scene.longest);
        benchmark::DoNotOptimize(track.Get());
        pieces = 0;
        for (int id = 0; id < 4; ++id) pieces += track->PoolOf(id).ActiveCount();
    }
    state.counters["pieces"] = pieces;
    state.counters["length"] = scene.longest;
    engine::Engine::Reset();
}
BENCHMARK(BM_BuildLongestLevelTrack)->Unit(benchmark::kMillisecond);

void BM_RelayLongestLevelTrack(benchmark::State& state) {
    TrackScene scene;
    static auto levelController = KxLevelController::Create();
    engine::Engine::Reset();
    auto track = scene.Build();
    track->Initialize();
    track->LoadGame(true, scene.longest);
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::FrameSeconds(0.02f);  // pieces trimmed by the last unload go at a frame's end
        engine::Random::InitState(7);
        state.ResumeTiming();
        track->UnloadGame();
        track->LoadGame(true, scene.longest);
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_RelayLongestLevelTrack)->Unit(benchmark::kMillisecond);

}  // namespace
