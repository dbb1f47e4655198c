#include "track/kx_platform_controller.h"

#include <algorithm>

#include "config/game_config.h"
#include "kit/events/event_manager.h"
#include "kit/math/list_extensions.h"
#include "platform/random/random.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// The path stops this far short of the slot after the last piece.
constexpr float kPathEndInset = 2.1f;

}  // namespace

void KxPlatformController::Initialize() {
    struct Stock {
        int id;
        const engine::PrefabRef& piece;
        int initialSize, maxSize;
    };
    const Stock stocks[] = {
        {kStartPlatform, _startPlatform, 10, 10},
        {kEndPlatform, _endPlatform, 10, 10},
        {kMidPlatform, _midPlatform, 20, 30},
        {kConnector, _connectors, 10, 15},
    };
    for (const Stock& s : stocks) {
        _platformPools[s.id] =
            std::make_unique<PiecePool>(&_poolContainer->transform(), s.piece, s.initialSize, s.maxSize);
    }
}

void KxPlatformController::LoadGame(bool generateNewLevel, float levelLength) {
    if (!generateNewLevel) return;
    KxPlatformData path = SpawnPlatforms(levelLength);
    SpawnFinalPlatform(path);
    Kelvo::Events::EventManager::DoFireAddLevelsDataEvent(path);
}

void KxPlatformController::UnloadGame() {
    for (auto& [id, pool] : _platformPools) pool->Reset();
}

KxPlatformData KxPlatformController::SpawnPlatforms(float levelLength) {
    const float L = _configs->SinglePlatformLength;
    // The tuning loader keeps both in range; a quotient no int holds (L of 0, a non-finite length)
    // lays no slots instead of overflowing the conversion.
    const float quotient = levelLength / L;
    const int slots = quotient > -1.0f && quotient < 2.0e9f ? static_cast<int>(quotient) : 0;
    const int minRun = _configs->MinMidPlatformsToSpawn;
    const int maxRun = _configs->MaxMidPlatformsToSpawn;
    const Vec3 unit = Vec3::One();

    std::vector<Vec2>& points = *_points;
    points.clear();
    points.push_back({0.0f, 0.0f});

    float P = 0.0f;  // forward position of the next slot's centre
    int run = 0;     // slots still to fill in the current run
    for (int i = 0; i < slots; ++i) {
        if (run == 1) {
            SpawnPlatform(kEndPlatform, {0.0f, 0.0f, P}, unit);
            if (i == slots - 1) {
                P += L;
            } else {
                points.push_back({0.0f, P + 0.5f * L});  // far edge of the end platform
                float gap = AddConnector(P);
                // The next run's start platform sits one gap beyond the end platform.
                P += gap;
                points.push_back({0.0f, P + 0.5f * gap});
            }
            run = 0;
        } else if (run == 0) {
            int m = engine::Random::Range(minRun, maxRun);
            SpawnPlatform(kStartPlatform, {0.0f, 0.0f, P}, unit);
            run = std::min(m, slots - i);
            P += L;
        } else {
            SpawnPlatform(kMidPlatform, {0.0f, 0.0f, P}, unit);
            run -= 1;
            P += L;
        }
    }

    P -= kPathEndInset;
    if (ListExtensions::Last(points).y > P) {
        ListExtensions::RemoveLast(points);
        points.push_back({0.0f, P - kPathEndInset});
    }
    points.push_back({0.0f, P});
    return KxPlatformData{_points};
}

float KxPlatformController::AddConnector(const float& currentPoint) {
    const float L = _configs->SinglePlatformLength;
    float gap =
        engine::Random::Range(_configs->GapInPlatformRange.MinValue, _configs->GapInPlatformRange.MaxValue);
    // The piece spans the empty space between the end platform and the next start platform.
    float z = currentPoint + 0.5f * gap;
    Vec3 size{1.0f, 1.0f, gap - L};
    float v = engine::Random::Value();
    if (v < _configs->DualConnectorProbability) {
        float x = _configs->ConnectorXRange.MaxValue;
        SpawnPlatform(kConnector, {x, 0.0f, z}, size);
        SpawnPlatform(kConnector, {-x, 0.0f, z}, size);
    } else {
        float x =
            engine::Random::Range(_configs->ConnectorXRange.MinValue, _configs->ConnectorXRange.MaxValue);
        SpawnPlatform(kConnector, {x, 0.0f, z}, size);
    }
    return gap;
}

void KxPlatformController::SpawnPlatform(int platformId, Vec3 position, Vec3 size) {
    engine::Ref<engine::GameObject> piece = _platformPools.at(platformId)->Get();
    piece->transform().SetLocalPosition(position);
    piece->transform().SetLocalScale(size);
    piece->SetActive(true);
}

void KxPlatformController::SpawnFinalPlatform(const KxPlatformData& pathData) {
    _interpolationTable.InitializePoints(ListExtensions::ConvertToVector3(*pathData.Path));
    EvalPoint end = _interpolationTable.Evaluate(1.0f);
    _finalPlatform->transform().SetPosition(end.Point);
    _finalPlatform->transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
}
