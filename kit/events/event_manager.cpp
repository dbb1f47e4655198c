/*
 * Keeps the hub's channels in one private struct and exposes them through static accessors. A
 * receiver adds its handler to the reference an accessor returns; a sender calls a DoFire
 * operation, which goes through the same accessor and fires that channel. Notifications return
 * nothing, while queries return the answer to the sender. No message is stored in this code, so a
 * value fired before a receiver registers is not kept here for it.
 */
#include "kit/events/event_manager.h"

namespace Kelvo::Events {
namespace {

using Kind = ObserverType;

// All channels of the hub, in declared order, each with its kind.
struct Channels {
    // The kind follows how the channel is fired below: Default channels fire without a value,
    // Parameter channels fire with one, and Callback channels fire without an argument and return
    // a value to the sender. A new channel needs the kind that matches its DoFire operation.
    Observable<> OnCharacterEnterRunState{Kind::Default};
    Observable<> OnCharacterExitRunState{Kind::Default};
    Observable<> OnShakeCamera{Kind::Default};
    Observable<KxPlatformData> OnAddPlatformData{Kind::Parameter};
    Observable<KxPlatformData> OnGetCurrentPlatformData{Kind::Callback};
    Observable<float> OnGetPlatformLength{Kind::Callback};
    Observable<NpcRacePositionsModel> OnGetNpcRacePositionsModel{Kind::Callback};
    Observable<NpcRacePositionsModel> OnSetNpcRacePositionsModel{Kind::Parameter};
    Observable<EvalPoint> OnPlayerPointUpdate{Kind::Parameter};
    Observable<float> OnPlayerScaleUpdate{Kind::Parameter};
    Observable<KxPlayerState> OnPlayerStateChange{Kind::Parameter};
    Observable<PlayerRacePositionModel> OnGetPlayerRacePositionModel{Kind::Callback};
    Observable<int> OnGetPlayerFinalRacePosition{Kind::Callback};
    Observable<PlayerRacePositionModel> OnSetPlayerRacePositionModel{Kind::Parameter};
    Observable<int> OnSetPlayerRacePosition{Kind::Parameter};
    Observable<float> OnGetPlayerInterpolationValue{Kind::Callback};
    Observable<engine::Vec2> OnDragStart{Kind::Parameter};
    Observable<engine::Vec2> OnDragEnd{Kind::Parameter};
    // Carries a Vec3 although drag start and drag end carry a Vec2, so a handler written for those
    // two does not fit this channel.
    Observable<engine::Vec3> OnInputDrag{Kind::Parameter};
    Observable<> OnActivateInput{Kind::Default};
    Observable<> OnDeactivateInput{Kind::Default};
    Observable<> OnFingerDown{Kind::Default};
    Observable<> OnFingerUp{Kind::Default};
    Observable<InputSwipeDirection> OnInputSwipe{Kind::Parameter};
};

// Created at the first use and never destroyed: handlers registered by any scene stay valid
// until the process ends, and no handler's target is torn down during static destruction.
Channels& Hub() {
    // The language runs this initialisation once, even if two threads make the first call
    // together. The static is a plain pointer, so nothing is destroyed through it at exit.
    static Channels* channels = new Channels();
    return *channels;
}

}  // namespace

// Returns a reference, as the other accessors do, so that adding a handler changes the hub's own
// channel. Calling an accessor is enough to create the whole hub, which lets receivers register
// before anything has been fired.
Observable<>& EventManager::OnCharacterEnterRunState() {
    return Hub().OnCharacterEnterRunState;
}
Observable<>& EventManager::OnCharacterExitRunState() {
    return Hub().OnCharacterExitRunState;
}
Observable<>& EventManager::OnShakeCamera() {
    return Hub().OnShakeCamera;
}
Observable<KxPlatformData>& EventManager::OnAddPlatformData() {
    return Hub().OnAddPlatformData;
}
// A query channel: its handler supplies the platform data instead of receiving it, so it takes no
// argument and returns a KxPlatformData.
Observable<KxPlatformData>& EventManager::OnGetCurrentPlatformData() {
    return Hub().OnGetCurrentPlatformData;
}
Observable<float>& EventManager::OnGetPlatformLength() {
    return Hub().OnGetPlatformLength;
}
Observable<NpcRacePositionsModel>& EventManager::OnGetNpcRacePositionsModel() {
    return Hub().OnGetNpcRacePositionsModel;
}
Observable<NpcRacePositionsModel>& EventManager::OnSetNpcRacePositionsModel() {
    return Hub().OnSetNpcRacePositionsModel;
}
Observable<EvalPoint>& EventManager::OnPlayerPointUpdate() {
    return Hub().OnPlayerPointUpdate;
}
Observable<float>& EventManager::OnPlayerScaleUpdate() {
    return Hub().OnPlayerScaleUpdate;
}
Observable<KxPlayerState>& EventManager::OnPlayerStateChange() {
    return Hub().OnPlayerStateChange;
}
Observable<PlayerRacePositionModel>& EventManager::OnGetPlayerRacePositionModel() {
    return Hub().OnGetPlayerRacePositionModel;
}
Observable<int>& EventManager::OnGetPlayerFinalRacePosition() {
    return Hub().OnGetPlayerFinalRacePosition;
}
Observable<PlayerRacePositionModel>& EventManager::OnSetPlayerRacePositionModel() {
    return Hub().OnSetPlayerRacePositionModel;
}
Observable<int>& EventManager::OnSetPlayerRacePosition() {
    return Hub().OnSetPlayerRacePosition;
}
Observable<float>& EventManager::OnGetPlayerInterpolationValue() {
    return Hub().OnGetPlayerInterpolationValue;
}
Observable<engine::Vec2>& EventManager::OnDragStart() {
    return Hub().OnDragStart;
}
Observable<engine::Vec2>& EventManager::OnDragEnd() {
    return Hub().OnDragEnd;
}
Observable<engine::Vec3>& EventManager::OnInputDrag() {
    return Hub().OnInputDrag;
}
Observable<>& EventManager::OnActivateInput() {
    return Hub().OnActivateInput;
}
Observable<>& EventManager::OnDeactivateInput() {
    return Hub().OnDeactivateInput;
}
Observable<>& EventManager::OnFingerDown() {
    return Hub().OnFingerDown;
}
Observable<>& EventManager::OnFingerUp() {
    return Hub().OnFingerUp;
}
Observable<InputSwipeDirection>& EventManager::OnInputSwipe() {
    return Hub().OnInputSwipe;
}

// Firing goes through the public accessor, here and in the operations below, so senders and
// receivers cannot end up on different channels.
void EventManager::DoFireCharacterEnterRunStateEvent() {
    OnCharacterEnterRunState().Fire();
}
void EventManager::DoFireCharacterExitRunStateEvent() {
    OnCharacterExitRunState().Fire();
}
void EventManager::DoFireShakeCameraEvent() {
    OnShakeCamera().Fire();
}
// The operation's name differs from its channel's: handlers for this data register on
// OnAddPlatformData. The argument is already this function's own copy, so it is moved on to avoid
// copying it again.
void EventManager::DoFireAddLevelsDataEvent(KxPlatformData data) {
    OnAddPlatformData().Fire(std::move(data));
}
// The answer comes from a registered handler, so the component that provides the data must have
// registered before a sender asks.
KxPlatformData EventManager::DoFireGetCurrentPlatformDataEvent() {
    return OnGetCurrentPlatformData().Fire();
}
float EventManager::DoFireGetPlatformLengthEvent() {
    return OnGetPlatformLength().Fire();
}
NpcRacePositionsModel EventManager::DoFireGetNpcRacePositionsModelEvent() {
    return OnGetNpcRacePositionsModel().Fire();
}
void EventManager::DoFireSetNpcRacePositionsModelEvent(NpcRacePositionsModel model) {
    OnSetNpcRacePositionsModel().Fire(std::move(model));
}
void EventManager::DoFirePlayerPointUpdateEvent(EvalPoint point) {
    OnPlayerPointUpdate().Fire(point);
}
void EventManager::DoFirePlayerScaleUpdateEvent(float scale) {
    OnPlayerScaleUpdate().Fire(scale);
}
void EventManager::DoFirePlayerStateChangeEvent(KxPlayerState state) {
    OnPlayerStateChange().Fire(state);
}
// Reads the model from whoever answers the query; DoFireSetPlayerRacePositionModelEvent uses a
// separate channel, so firing that one does not by itself change what this returns.
PlayerRacePositionModel EventManager::DoFireGetPlayerRacePositionModelEvent() {
    return OnGetPlayerRacePositionModel().Fire();
}
int EventManager::DoFireGetPlayerFinalRacePosition() {
    return OnGetPlayerFinalRacePosition().Fire();
}
void EventManager::DoFireSetPlayerRacePositionModelEvent(PlayerRacePositionModel model) {
    OnSetPlayerRacePositionModel().Fire(model);
}
void EventManager::DoFireSetPlayerRacePositionEvent(int position) {
    OnSetPlayerRacePosition().Fire(position);
}
float EventManager::DoFireGetPlayerInterpolationValueEvent() {
    return OnGetPlayerInterpolationValue().Fire();
}
// InputController passes screen pixels here, while the movements it sends through
// DoFireInputDragEvent are in reference-canvas units. A handler must not mix the two without
// converting.
void EventManager::DoFireDragStartEvent(engine::Vec2 inputPosition) {
    OnDragStart().Fire(inputPosition);
}
void EventManager::DoFireDragEndEvent(engine::Vec2 inputPosition) {
    OnDragEnd().Fire(inputPosition);
}
// Despite the parameter's name, the drag controller passes a movement since the previous drag, not
// a position. A movement of (12, -5) reaches handlers as (12, -5, 0), so they can add up
// successive values to follow the finger.
void EventManager::DoFireInputDragEvent(engine::Vec2 inputPosition) {
    OnInputDrag().Fire(engine::Vec3{inputPosition.x, inputPosition.y, 0.0f});
}
void EventManager::DoFireActivateInputEvent() {
    OnActivateInput().Fire();
}
void EventManager::DoFireDeactivateInputEvent() {
    OnDeactivateInput().Fire();
}
void EventManager::DoFireFingerDownEvent() {
    OnFingerDown().Fire();
}
void EventManager::DoFireFingerUpEvent() {
    OnFingerUp().Fire();
}
// Also fired with None when a stroke is no swipe, so handlers have to expect that value and not
// treat every message as a direction.
void EventManager::DoFireInputSwipeEvent(InputSwipeDirection inputSwipeDirection) {
    OnInputSwipe().Fire(inputSwipeDirection);
}

}  // namespace Kelvo::Events
