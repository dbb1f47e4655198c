// Plays audio sources through an SDL audio device: a fixed set of voices mixed in the device's
// callback (float samples, clips resampled to the device rate on the fly). When no device opens,
// SDL's dummy driver is used, so the game runs on silently.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
  public:
    // Opens a device; returns nullptr (with the reason in `error`) only when even the dummy driver
    // fails.
    static std::shared_ptr<SdlAudioBackend> Open(std::string& error);
    ~SdlAudioBackend() override;

    VoiceId Play(const AudioClipRef& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;

    const std::string& driver() const { return _driver; }
    int sampleRate() const { return _rate; }
    int channels() const { return _channels; }

    static constexpr int kVoices = 32;

  private:
    SdlAudioBackend() = default;
    struct Voice {
        VoiceId id = kNoVoice;
        AudioClipRef clip;      // held so the samples outlive the mix
        double position = 0.0;  // in clip samples
        double step = 1.0;      // clip samples per device sample
        float volume = 1.0f;
        bool loop = false;
        bool active = false;
    };
    static void Callback(void* self, unsigned char* stream, int bytes);
    void Mix(float* out, int frames);
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;

    uint32_t _device = 0;
    int _rate = 44100;
    int _channels = 2;
    std::string _driver;
    std::array<Voice, kVoices> _voices;
    VoiceId _next = 1;
};

}  // namespace engine
