// The player fish's contacts and forms. Fish of the player's kind or smaller are eaten (score,
// health, a short vibration and a scale pulse), a larger fish kills the player; upgrade and degrade
// gates move the fish one form up or down its chain; the finish volume completes the level. It also
// ends the run when health is exactly zero, and lets the shop browse the forms before a run.
//
// The form lives in two fields that always move together by one step: currentFish (the index of the
// active model in activeFish) and fishStatus (the kind compared with other fish).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fish/fish_trasnformations.h"
#include "fish/loss_reason.h"
#include "kit/fish_events/fish_kind.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/math/vec.h"
#include "platform/render_model/effect_pool.h"

class FishCue;

class InteractionController : public engine::Component {
  public:
    // Scene wiring.
    std::shared_ptr<FishTrasnformations> fishTransformations;
    FishKind fishStatus = FishKind::nemo;
    // The child models, one per form, in chain order; only activeFish[currentFish] is active.
    std::vector<engine::Ref<engine::GameObject>> activeFish;
    // Diamond price of each form, indexed like activeFish (read by the shop).
    std::vector<int32_t> priceOfFish;
    int32_t currentFish = 0;
    engine::Ref<engine::AudioSource> audio;
    // The models of the transformations asset, gathered before the first frame.
    std::vector<engine::Ref<engine::GameObject>> fishCollection;

  private:
    int32_t EatCount = 0;

  public:
    // Puff effect copied at the fish on every form change and every fish contact.
    engine::PrefabRef poof;

  private:
    // Local scale before the first frame: where every eating pulse returns to.
    engine::Vec3 orignalTransform;

  public:
    // Gates.
    void FishTransformUp();
    void FishTransFormDown();
    // Shop arrows: a puff every time, a step when there is one.
    void ChangeFishPrevious();
    void ChangeFishNext();
    // Ends the run while health is exactly 0; runs every frame.
    void checkHealthToDeath();
    void StopAudio();

    // What the fish's own contacts and health ended the run with, once they have: the first stays.
    LossReason lossReason() const { return _lossReason; }
    // The fish has been in the finish volume (the HUD celebrates from then on).
    bool reachedFinish() const { return _reachedFinish; }

    void Start() override;
    void Update() override;
    // Shows the marks of the fish on the track for the kind the fish has now.
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDestroy() override;

    // The cues whose marks this fish's LateUpdate shows, kept in the order they joined.
    void AddCue(FishCue& cue);
    void RemoveCue(FishCue& cue);
    // A cue was enabled again: the next walk looks at every cue.
    void CueEnabled();

  private:
    void MeetFish(engine::GameObject& other);
    void Eat(engine::GameObject& other);
    void Die(LossReason reason);
    void RecordLoss(LossReason reason);
    void SpawnPoof();
    void StepForm(int32_t step);
    // Destroys the gate object that holds a gate collider.
    static void DestroyGate(engine::Collider& gateCollider);

    // The puffs played, used again once they end.
    engine::EffectPool _puffs;
    // Reused for the finish log line so that the per-step request does not allocate.
    std::string _finishLine;
    LossReason _lossReason = LossReason::None;
    bool _reachedFinish = false;
    std::vector<FishCue*> _cues;
    FishKind _cuesShownFor = FishKind::nemo;
    bool _cuesStale = true;
};
