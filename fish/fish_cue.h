// The mark over a fish on the track that says what touching it would do to the player's fish as it
// is now: the edible mark when the player would eat it (or sweep it away, sized up), the danger mark
// when it would end the run. It follows every change of the player's kind, in the frame it happens:
// the player's fish walks its cues at its LateUpdate, in the order they started, when its kind has
// changed or a cue has been enabled again, so that a level's hundred fish are not each called every
// frame to find that nothing changed. The player is wiring: a cue given another one after it started
// goes over to it at its old player's next walk.
#pragma once

#include "fish/fish_meeting.h"
#include "kit/fish_events/fish_kind.h"
#include "platform/core/component.h"
#include "platform/core/objects.h"

class InteractionController;

class FishCue : public engine::Component {
  public:
    // Scene wiring: the player's fish, and the two marks (objects without colliders).
    engine::Ref<InteractionController> player;
    engine::Ref<engine::GameObject> edibleMark;
    engine::Ref<engine::GameObject> dangerMark;
    // This fish's kind, as its FishSetup has it.
    FishKind kind = FishKind::nemo;

    // True while the danger mark is the one shown.
    bool showsDanger() const { return _shown == Shown::Danger; }
    bool showsEdible() const { return _shown == Shown::Edible; }

    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // For the player's walk: shows the marks for a player of this kind.
    void ShowFor(FishKind playerKind);
    // Shows the marks for `player` as it is now (neither without one) and joins its walk.
    void FollowPlayer();

  private:
    enum class Shown { Unset, None, Edible, Danger };
    void Show(Shown which);

    Shown _shown = Shown::Unset;
    // The player whose walk shows this cue's marks.
    engine::Ref<InteractionController> _followed;
    friend class InteractionController;
};
