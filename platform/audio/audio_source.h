// Plays a clip through the installed audio backend. A source sounds one playback at a time: Play
// starts its clip from the beginning again. Disabling or destroying the source stops it.
#pragma once

#include "platform/audio/audio_backend.h"
#include "platform/core/component.h"

namespace engine {

class AudioSource : public Component {
  public:
    AudioSource() = default;
    explicit AudioSource(AudioClipRef clip, bool playOnAwake = false, bool loop = false)
        : clip(std::move(clip)), loop(loop), playOnAwake(playOnAwake) {}
    ~AudioSource() override;

    AudioClipRef clip;
    bool loop = false;
    // Starts playing whenever the source becomes enabled on an active object.
    bool playOnAwake = false;

    float volume() const { return _volume; }
    // Clamped to 0..1; reaches a playback in progress at once.
    void SetVolume(float value);

    void Play();
    void Stop();
    bool isPlaying() const;
    // Starts again, on the backend installed since, every looping playback that an earlier backend
    // ended: a window opens its sound device after the first scene's music has started.
    static void ResumeLoops();

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

  private:
    VoiceId _voice = kNoVoice;
    uint64_t _voiceGeneration = 0;  // Audio::backendGeneration() when the voice started
    bool VoiceLive() const;
    float _volume = 1.0f;
};

}  // namespace engine
