#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "kit/events/event_manager.h"
#include "track/kx_level_controller.h"
#include "track/kx_level_parser.h"

using engine::Vec2;
using Kelvo::Events::EventManager;

namespace {

KxPlatformData PathOf(std::vector<Vec2> points) {
    return KxPlatformData{std::make_shared<std::vector<Vec2>>(std::move(points))};
}

}  // namespace

// The hub is process-wide: whichever level controller registered first answers the queries, and
// every controller hears every path, so the answers follow the newest path.
TEST(KxLevelController, AnswersWithTheNewestPathAndItsPolylineLength) {
    auto first = KxLevelController::Create();
    KxPlatformData a = PathOf({{0, 0}, {3, 4}, {3, 14}});
    EventManager::DoFireAddLevelsDataEvent(a);
    EXPECT_FLOAT_EQ(EventManager::DoFireGetPlatformLengthEvent(), 15.0f);
    EXPECT_EQ(EventManager::DoFireGetCurrentPlatformDataEvent().Path, a.Path);  // shared, not copied

    auto second = KxLevelController::Create();  // as a second level scene would
    KxPlatformData b = PathOf({{0, 0}, {0, 40}});
    EventManager::DoFireAddLevelsDataEvent(b);
    EXPECT_FLOAT_EQ(EventManager::DoFireGetPlatformLengthEvent(), 40.0f);
    EXPECT_EQ(EventManager::DoFireGetCurrentPlatformDataEvent().Path, b.Path);

    // The record shares the producer's list: a later change to it shows through the hub.
    b.Path->push_back({0, 50});
    EXPECT_EQ(EventManager::DoFireGetCurrentPlatformDataEvent().Path->size(), 3u);
}

TEST(KxLevelController, ARecordWithoutAPathHasNoLength) {
    auto controller = KxLevelController::Create();
    EXPECT_THROW(EventManager::DoFireAddLevelsDataEvent(KxPlatformData{}), std::logic_error);
}

// Levels are generated: the parsing hook leaves the published path alone.
TEST(KxLevelParser, ParseLevelJsonChangesNothing) {
    auto controller = KxLevelController::Create();
    KxPlatformData path = PathOf({{0, 0}, {0, 25}});
    EventManager::DoFireAddLevelsDataEvent(path);
    KxLevelParser::ParseLevelJson();
    EXPECT_FLOAT_EQ(EventManager::DoFireGetPlatformLengthEvent(), 25.0f);
    EXPECT_EQ(EventManager::DoFireGetCurrentPlatformDataEvent().Path, path.Path);
}
