// The moment a run is lost, and why: a short red flash over the whole screen when the player's fish
// dies or drops off the track, and the lose panel's caption and hint saying what ended the run. It
// sounds it too: the loss's notes at once, or for a fall a falling whistle at once and the loss's
// notes when the lose panel opens, and the phone buzzes.
// It sits on the flash overlay, above the HUD and below the panels, and never takes the pointer.
#pragma once

#include "fish/interaction_controller.h"
#include "game/flow/fall_watch.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace scenes {

class LossFeedback : public engine::Component {
  public:
    engine::Ref<InteractionController> player;
    // Tells a fall off the track, which the fish's own contacts do not see.
    engine::Ref<FallWatch> fallWatch;
    engine::Ref<engine::Image> flash;
    // On the lose panel.
    engine::Ref<engine::Text> reason;
    engine::Ref<engine::Text> hint;
    // Optional: the sounds, and the lose panel a fall's loss notes wait for.
    engine::Ref<engine::AudioSource> lossSound;
    engine::Ref<engine::AudioSource> fallSound;
    engine::Ref<engine::GameObject> losePanel;
    float flashSeconds = 0.45f;
    float flashAlpha = 0.6f;
    // The phone's buzz at the loss.
    static constexpr int kLossBuzzMilliseconds = 80;

    // The lose panel's caption and hint for a reason.
    static const char* ReasonText(LossReason why);
    static const char* HintText(LossReason why);

    void Start() override;
    void Update() override;

  private:
    LossReason Reason() const;

    bool _shown = false;
    bool _lossSoundDue = false;
    float _flashLeft = 0.0f;
};

}  // namespace scenes
