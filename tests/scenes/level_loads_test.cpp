// Many level loads in one process. The racing hub keeps the handlers of every earlier level's
// racer and camera registered (its channels never drop one); those must keep nothing else of their
// level, and must stay harmless when the hub calls them. Live heap blocks are counted through this
// executable's own operator new and delete.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <optional>

#include "kit/events/event_manager.h"
#include "platform/audio/audio_backend.h"
#include "platform/harness/harness.h"
#include "platform/physics/physics.h"
#include "platform/settings/settings.h"
#include "scenes/game_build.h"
#include "scenes/level_scene.h"

namespace {
std::atomic<long> liveBlocks{0};
}  // namespace

void* operator new(std::size_t size) {
    if (void* p = std::malloc(size ? size : 1)) {
        liveBlocks.fetch_add(1, std::memory_order_relaxed);
        return p;
    }
    throw std::bad_alloc();
}
namespace {
void Release(void* p) noexcept {
    if (p) liveBlocks.fetch_sub(1, std::memory_order_relaxed);
    std::free(p);
}
}  // namespace
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}

using namespace engine;
using Kelvo::Events::EventManager;

namespace {

class LevelLoads : public ::testing::Test {
  protected:
    void SetUp() override {
        Settings::Open(":memory:");
        Physics::ResetSettings();
        Audio::UseSilentBackend();
        scenes::SharedConfig();
        scenes::RegisterGameBuild();
        harness.log().SetRecording(false);
    }
    void TearDown() override {
        scenes::SetRivalsForEveryLevel({});
        Physics::ResetSettings();
    }

    // The levels in turn, each built and run for two frames: its track laid and its path published.
    void Load(int count) {
        for (int i = 0; i < count; ++i, ++_loaded) {
            harness.LoadScene(1 + _loaded % scenes::kLevelCount);
            harness.Step(2);
        }
    }

    Harness harness;

  private:
    int _loaded = 0;
};

}  // namespace

TEST_F(LevelLoads, EachFurtherLevelLeavesOnlyItsHubHandlersBehind) {
    // Plain levels, and races, whose spawner and place label are on the hub too. A level kept whole
    // leaves about 80 blocks.
    struct Case {
        std::optional<int> rivals;
        long mostBlocksPerLoad;
    };
    for (const Case& c : {Case{{}, 16}, Case{3, 24}}) {
        const std::optional<int> rivals = c.rivals;
        scenes::SetRivalsForEveryLevel(rivals);
        Load(scenes::kLevelCount);  // every level once: whatever is made once per process is made
        const long before = liveBlocks.load();
        constexpr int kLoads = 30;
        Load(kLoads);
        const long perLoad = (liveBlocks.load() - before) / kLoads;
        // What stays of a level: the components the hub holds, with their (destroyed) objects, its
        // level controller, and their places on the hub.
        EXPECT_LE(perLoad, c.mostBlocksPerLoad) << "live heap blocks left behind per level load, rivals "
                                                << rivals.value_or(0) << ": " << perLoad;
    }
}

TEST_F(LevelLoads, HandlersOfEarlierLevelsStayHarmless) {
    scenes::SetRivalsForEveryLevel(3);  // races: every kind of handler the hub carries
    Load(12);
    harness.log().SetRecording(true);
    // Every hub message that reaches the racers and camera rigs of the levels that are gone.
    EXPECT_NO_THROW({
        EventManager::DoFireFingerDownEvent();
        EventManager::DoFireInputDragEvent({40.0f, 0.0f});
        EventManager::DoFireFingerUpEvent();
        EventManager::DoFirePlayerScaleUpdateEvent(1.5f);
        EventManager::DoFirePlayerStateChangeEvent(KxPlayerState::Solid);
        EventManager::DoFirePlayerPointUpdateEvent({});
        EventManager::DoFireShakeCameraEvent();
        EventManager::DoFireSetPlayerRacePositionEvent(2);
        EventManager::DoFireSetNpcRacePositionsModelEvent(
            EventManager::DoFireGetNpcRacePositionsModelEvent());
    });
    harness.Step(10);
    for (const LogLine& line : harness.log().Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}
