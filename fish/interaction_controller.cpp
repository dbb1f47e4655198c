#include "fish/interaction_controller.h"

#include <string>

#include "fish/fish_cue.h"
#include "fish/fish_meeting.h"
#include "fish/fish_setup.h"
#include "fish/health.h"
#include "game/hub/game_state_requests.h"
#include "game/hub/level_menus.h"
#include "kit/fish_events/events_manager.h"
#include "platform/core/objects.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/tween/tweens.h"
#include "platform/vibration/vibration.h"

namespace {

constexpr int kEatVibrationMs = 20;
constexpr int32_t kScorePerStep = 2;
constexpr float kPulseOutSeconds = 0.3f;
constexpr float kPulseBackSeconds = 0.2f;
constexpr int kPuffsReady = 4;
constexpr size_t kCuesReady = 128;  // room for a long level's fish before the run

int32_t KindValue(FishKind kind) {
    return static_cast<int32_t>(kind);
}

}  // namespace

void InteractionController::Start() {
    orignalTransform = transform().localScale();
    // Enough puffs for the busiest moments, made before the run so that eating allocates nothing.
    if (poof) _puffs.Prepare(*poof, kPuffsReady);
    _finishLine.reserve(128);
    _cues.reserve(kCuesReady);
    for (const Fish& fish : fishTransformations->fishes) fishCollection.push_back(fish.fishModels);
}

void InteractionController::OnDestroy() {
    // Puffs are spawned with no parent, so they are not part of the fish's own hierarchy and are
    // cleared here.
    _puffs.Clear();
}

void InteractionController::Update() {
    checkHealthToDeath();
}

void InteractionController::LateUpdate() {
    // Only when the kind changed or a cue came back since the last walk: otherwise every mark shown
    // is the one it would show again.
    if (!_cuesStale && fishStatus == _cuesShownFor) return;
    _cuesStale = false;
    _cuesShownFor = fishStatus;
    // After the frame's contacts and gates, in the order the cues started; what the walk changes (a
    // mark shown or hidden) nothing else reads before the frame is drawn.
    for (size_t i = 0; i < _cues.size();) {
        FishCue& cue = *_cues[i];
        if (cue.player.Get() != this) {
            // Given another player (or none): that one's walk takes it over.
            _cues.erase(_cues.begin() + static_cast<long>(i));
            cue._followed = nullptr;
            if (cue.isActiveAndEnabled()) {
                cue.FollowPlayer();
            } else if (cue.player) {
                cue._followed = cue.player;
                cue.player->AddCue(cue);
            }
            continue;
        }
        if (cue.isActiveAndEnabled()) cue.ShowFor(fishStatus);
        ++i;
    }
}

void InteractionController::AddCue(FishCue& cue) {
    _cues.push_back(&cue);
}

void InteractionController::CueEnabled() {
    _cuesStale = true;
}

void InteractionController::RemoveCue(FishCue& cue) {
    std::erase(_cues, &cue);
}

void InteractionController::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("ModUpgrade")) {
        FishTransformUp();
        DestroyGate(other);
    } else if (other.CompareTag("ModDegrade")) {
        FishTransFormDown();
        DestroyGate(other);
    }
}

// Runs again for as long as the fish overlaps the finish volume, so the log line and the
// LevelComplete request repeat.
void InteractionController::OnTriggerStay(engine::Collider& other) {
    if (!other.CompareTag("Finish")) return;
    _reachedFinish = true;
    _finishLine.assign("Game Object Name: ");
    _finishLine += other.name();
    engine::Log::Info(_finishLine);
    GameStateRequests::live->ChangeGameState(GameState::LevelComplete);
}

void InteractionController::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("FinishPoint")) engine::Destroy(other.gameObject());
}

void InteractionController::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject().CompareTag("Npc")) MeetFish(collision.gameObject());
}

void InteractionController::MeetFish(engine::GameObject& other) {
    SpawnPoof();
    EventsManager::OnEatingFish().Invoke();
    // Sized up, the fish clears whatever it touches, for nothing (its kind is not even read).
    if (fishStatus == FishKind::sizedUp) {
        engine::Destroy(other);
        return;
    }
    // Read only after the sized-up case has returned; from here on an object tagged "Npc" must
    // carry a FishSetup.
    const FishKind otherKind = other.GetComponent<FishSetup>()->fishKind;
    if (MeetingOf(fishStatus, otherKind) == FishMeeting::Eats) {
        Eat(other);
        return;
    }
    // Tested before Die, which sets the reason: later contacts after a loss then add no second
    // GAME OVER line.
    if (_lossReason == LossReason::None)
        engine::Log::Info("GAME OVER: eaten by a larger fish (kind " + std::to_string(KindValue(otherKind)) +
                          " against the player's " + std::to_string(KindValue(fishStatus)) + ")");
    Die(LossReason::LargerFish);
}

void InteractionController::Eat(engine::GameObject& other) {
    engine::Destroy(other);
    ++EatCount;
    engine::Vibration::Vibrate(kEatVibrationMs);
    const engine::Vec3 rest = orignalTransform;
    // Built from the saved scale, not the present one, so a fish eaten in the middle of a pulse
    // does not add to the swelling. A rest scale of (1, 1, 1) gives (1.5, 1.1, 1.1) each time.
    const engine::Vec3 swollen{rest.x + 0.5f, rest.y + 0.1f, rest.z + 0.1f};
    // Linked to this controller, so the way back never runs after it is gone; the callback then
    // needs nothing but `this`, small enough to be stored without an allocation.
    engine::Tweens::Scale(transform(), swollen, kPulseOutSeconds).SetLink(*this).OnComplete([this] {
        engine::Tweens::Scale(transform(), orignalTransform, kPulseBackSeconds);
    });
    // One score step per form beyond the first and the last: with six forms 8 score and 4 health.
    const int32_t forms = static_cast<int32_t>(fishTransformations->fishes.size());
    // With two forms or fewer the loop has no pass and eating scores nothing.
    for (int32_t i = 1; i < forms - 1; ++i) LevelMenus::live->updateScore(kScorePerStep);
}

void InteractionController::RecordLoss(LossReason reason) {
    if (_lossReason == LossReason::None) _lossReason = reason;
}

// May be called again after the run is lost, for example on each frame while health is 0; the
// recorded reason does not change. Only the children are switched off, so this object itself stays
// active.
void InteractionController::Die(LossReason reason) {
    RecordLoss(reason);
    GameStateRequests::live->ChangeGameState(GameState::GameOver);
    for (engine::Transform* child : transform().children()) child->gameObject().SetActive(false);
}

void InteractionController::checkHealthToDeath() {
    // The exact comparison relies on ModifyHealth putting health back on the bound. Health of 1
    // changed by -2 stands at -1 and does not end the run; the next change sets it to 0, and the
    // following Update does.
    if (Health::instance->currentHealth == 0.0f) Die(LossReason::NoHealth);
}

void InteractionController::FishTransformUp() {
    // The size is made signed before 1 is taken off, so an empty list gives -1 and returns here
    // instead of wrapping to a huge index.
    if (currentFish >= static_cast<int32_t>(activeFish.size()) - 1) return;
    SpawnPoof();
    StepForm(+1);
}

void InteractionController::FishTransFormDown() {
    // There is no form below the first: the gate ends the run.
    if (currentFish < 1) {
        Die(LossReason::DegradeFirstForm);
        return;
    }
    SpawnPoof();
    StepForm(-1);
}

void InteractionController::ChangeFishPrevious() {
    SpawnPoof();
    if (currentFish < 1) return;
    StepForm(-1);
}

void InteractionController::ChangeFishNext() {
    SpawnPoof();
    if (currentFish >= static_cast<int32_t>(activeFish.size()) - 1) return;
    StepForm(+1);
}

void InteractionController::StopAudio() {
    audio->Stop();
}

// Callers check the range first; at() throws on an index outside activeFish. The kind moves by the
// same step as the index: from form 2, a step of -1 hides model 2, shows model 1 and lowers the
// kind's value by one.
void InteractionController::StepForm(int32_t step) {
    activeFish.at(currentFish)->SetActive(false);
    currentFish += step;
    activeFish.at(currentFish)->SetActive(true);
    fishStatus = static_cast<FishKind>(KindValue(fishStatus) + step);
}

void InteractionController::SpawnPoof() {
    // The template's own rotation, at the fish, with no parent.
    _puffs.Spawn(*poof, transform().position());
}

// The collider sits on a child of the gate, so the parent is what has to go. An upgrade gate is
// removed even when the fish is already in its last form.
void InteractionController::DestroyGate(engine::Collider& gateCollider) {
    engine::Transform* gate = gateCollider.transform().parent();
    if (!gate)
        throw engine::MissingReferenceError("The gate collider '" + gateCollider.name() +
                                            "' has no parent gate object");
    engine::Destroy(gate->gameObject());
}
