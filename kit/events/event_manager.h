// The racing layer's hub: one channel per message and one firing operation per channel. A
// component registers a handler on a channel (`EventManager::OnInputDrag() += Listen(...)`); a
// sender calls the firing operation and needs no reference to the receivers. Queries are answered
// by the first handler ever added. All channels are created together at the first use of the hub
// and live for the whole process; handlers are never dropped. A scene component registers through
// Listen, so the hub keeps nothing of its scene: once the component is destroyed its handlers are
// silenced, passed by in place.
#pragma once

#include "kit/events/input_swipe_direction.h"
#include "kit/events/kx_platform_data.h"
#include "kit/events/kx_player_state.h"
#include "kit/events/npc_race_positions_model.h"
#include "kit/events/observable.h"
#include "kit/events/player_race_position_model.h"
#include "kit/math/eval_point.h"
#include "platform/math/vec.h"

namespace Kelvo::Events {

class EventManager {
  public:
    EventManager() = delete;

    // Channels.
    static Observable<>& OnCharacterEnterRunState();
    static Observable<>& OnCharacterExitRunState();
    static Observable<>& OnShakeCamera();
    static Observable<KxPlatformData>& OnAddPlatformData();
    static Observable<KxPlatformData>& OnGetCurrentPlatformData();
    static Observable<float>& OnGetPlatformLength();
    static Observable<NpcRacePositionsModel>& OnGetNpcRacePositionsModel();
    static Observable<NpcRacePositionsModel>& OnSetNpcRacePositionsModel();
    static Observable<EvalPoint>& OnPlayerPointUpdate();
    static Observable<float>& OnPlayerScaleUpdate();
    static Observable<KxPlayerState>& OnPlayerStateChange();
    static Observable<PlayerRacePositionModel>& OnGetPlayerRacePositionModel();
    static Observable<int>& OnGetPlayerFinalRacePosition();
    static Observable<PlayerRacePositionModel>& OnSetPlayerRacePositionModel();
    static Observable<int>& OnSetPlayerRacePosition();
    static Observable<float>& OnGetPlayerInterpolationValue();
    static Observable<engine::Vec2>& OnDragStart();
    static Observable<engine::Vec2>& OnDragEnd();
    static Observable<engine::Vec3>& OnInputDrag();
    static Observable<>& OnActivateInput();
    static Observable<>& OnDeactivateInput();
    static Observable<>& OnFingerDown();
    static Observable<>& OnFingerUp();
    static Observable<InputSwipeDirection>& OnInputSwipe();

    // Firing operations.
    static void DoFireCharacterEnterRunStateEvent();
    static void DoFireCharacterExitRunStateEvent();
    static void DoFireShakeCameraEvent();
    static void DoFireAddLevelsDataEvent(KxPlatformData data);
    static KxPlatformData DoFireGetCurrentPlatformDataEvent();
    static float DoFireGetPlatformLengthEvent();
    static NpcRacePositionsModel DoFireGetNpcRacePositionsModelEvent();
    static void DoFireSetNpcRacePositionsModelEvent(NpcRacePositionsModel model);
    static void DoFirePlayerPointUpdateEvent(EvalPoint point);
    static void DoFirePlayerScaleUpdateEvent(float scale);
    static void DoFirePlayerStateChangeEvent(KxPlayerState state);
    static PlayerRacePositionModel DoFireGetPlayerRacePositionModelEvent();
    static int DoFireGetPlayerFinalRacePosition();
    static void DoFireSetPlayerRacePositionModelEvent(PlayerRacePositionModel model);
    static void DoFireSetPlayerRacePositionEvent(int position);
    static float DoFireGetPlayerInterpolationValueEvent();
    static void DoFireDragStartEvent(engine::Vec2 inputPosition);
    static void DoFireDragEndEvent(engine::Vec2 inputPosition);
    // Delivers (x, y, 0).
    static void DoFireInputDragEvent(engine::Vec2 inputPosition);
    static void DoFireActivateInputEvent();
    static void DoFireDeactivateInputEvent();
    static void DoFireFingerDownEvent();
    static void DoFireFingerUpEvent();
    static void DoFireInputSwipeEvent(InputSwipeDirection inputSwipeDirection);
};

}  // namespace Kelvo::Events
