#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kit/events/event_manager.h"
#include "kit/math/list_extensions.h"
#include "platform/log/log.h"

using namespace Kelvo::Events;

// The hub lives for the whole process and never drops handlers, so every test here uses channels
// that no other test of this program touches.

namespace {

// Stands in for a level scene's path holder: stores the newest path and its length.
struct PathHolder {
    void SetPlatformData(KxPlatformData data) {
        _platformData = data;
        _platformLength = Vector3Extensions::GetTotalLength(ListExtensions::ConvertToVector3(*data.Path));
    }
    float GetPlatformLength() { return _platformLength; }
    KxPlatformData GetPlatformData() { return _platformData; }

    void Register(const std::shared_ptr<PathHolder>& self) {
        EventManager::OnAddPlatformData() += Bind(self, &PathHolder::SetPlatformData);
        EventManager::OnGetPlatformLength() += Bind(self, &PathHolder::GetPlatformLength);
        EventManager::OnGetCurrentPlatformData() += Bind(self, &PathHolder::GetPlatformData);
    }

    KxPlatformData _platformData;
    float _platformLength = 0.0f;
};

struct DragListener {
    void PlayerDrag(engine::Vec3 delta) { received.push_back(delta); }
    void FingerDown() { ++fingers; }
    std::vector<engine::Vec3> received;
    int fingers = 0;
};

}  // namespace

TEST(EventManager, QueriesNobodyAnswersReturnDefaults) {
    EXPECT_EQ(EventManager::DoFireGetPlayerInterpolationValueEvent(), 0.0f);
    EXPECT_EQ(EventManager::DoFireGetPlayerFinalRacePosition(), 0);
    EXPECT_EQ(EventManager::DoFireGetPlayerRacePositionModelEvent(), PlayerRacePositionModel{});
    EXPECT_EQ(EventManager::DoFireGetNpcRacePositionsModelEvent().RaceModels, nullptr);
}

TEST(EventManager, TheOldestPathHolderAnswersWithTheNewestPath) {
    // Two level scenes in a row, each with its own path holder; the first stays registered.
    auto first = std::make_shared<PathHolder>();
    first->Register(first);
    auto track1 = std::make_shared<std::vector<engine::Vec2>>(std::vector<engine::Vec2>{{0, 0}, {0, 30}});
    EventManager::DoFireAddLevelsDataEvent({track1});
    EXPECT_EQ(EventManager::DoFireGetPlatformLengthEvent(), 30.0f);

    auto second = std::make_shared<PathHolder>();
    second->Register(second);
    auto track2 =
        std::make_shared<std::vector<engine::Vec2>>(std::vector<engine::Vec2>{{0, 0}, {3, 4}, {3, 14}});
    EventManager::DoFireAddLevelsDataEvent({track2});

    EXPECT_EQ(EventManager::DoFireGetPlatformLengthEvent(), 15.0f);
    EXPECT_EQ(EventManager::DoFireGetCurrentPlatformDataEvent().Path, track2);  // the record itself, shared
    EXPECT_EQ(second->_platformLength, 15.0f);
}

TEST(EventManager, InputDragWidensThePointerMovementWithZeroDepth) {
    auto listener = std::make_shared<DragListener>();
    EventManager::OnInputDrag() += Bind(listener, &DragListener::PlayerDrag);
    EventManager::OnInputDrag() +=
        Bind(listener, &DragListener::PlayerDrag);  // a second registration adds nothing
    EventManager::DoFireInputDragEvent({3.0f, -2.0f});
    EXPECT_EQ(listener->received, (std::vector<engine::Vec3>{{3.0f, -2.0f, 0.0f}}));
}

TEST(EventManager, ChannelsKeepTheirKind) {
    engine::LogCapture log;
    auto listener = std::make_shared<DragListener>();
    EventManager::OnFingerDown() += Bind(listener, &DragListener::FingerDown);
    EventManager::DoFireFingerDownEvent();
    EXPECT_EQ(listener->fingers, 1);

    // A query channel refuses a procedure.
    EventManager::OnGetPlayerInterpolationValue() += [](float) {};
    EXPECT_TRUE(
        log.Contains("<color=red>ERROR: </color> Registering/Un-Registering Invalid Observer of type "
                     "'Parameter', type must be "
                     "'Callback'"));
    EXPECT_EQ(EventManager::DoFireGetPlayerInterpolationValueEvent(), 0.0f);
}
