// Plays the menus' loop while the menus are up and the run's loop during a run: before PLAY, the
// menus' tune; from PLAY until the run is lost, the run's; on the lose panel, the menus' again. It
// swaps the clip of the one music source, which keeps its volume (the menus mute and unmute that
// source as before).
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "ui/ui_manager.h"

class MusicSwitch : public engine::Component {
  public:
    // Scene wiring.
    engine::Ref<UIManager> menus;
    engine::Ref<engine::AudioSource> music;
    engine::AudioClipRef menuClip;
    engine::AudioClipRef runClip;

    // Whether the run's loop is the one to play now.
    bool RunPlaying() const;

    void Start() override;
    void LateUpdate() override;

  private:
    void Use(const engine::AudioClipRef& clip);
};
