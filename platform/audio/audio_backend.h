// Where audio sources send their sounds. The window client installs a device backend; headless runs
// (and tests) keep the silent one, which plays nothing but records what was asked of it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.h"

namespace engine {

using VoiceId = uint64_t;
inline constexpr VoiceId kNoVoice = 0;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Starts the clip from its beginning; the voice id names this playback.
    virtual VoiceId Play(const AudioClipRef& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // False once the voice was stopped or a non-looping clip has played to its end.
    virtual bool IsPlaying(VoiceId voice) const = 0;
};

class SilentAudioBackend;

namespace Audio {
// The backend in use; the silent one until another is installed.
AudioBackend& backend();
// Installs a backend (nullptr: back to a fresh silent one). Voices of the old backend end.
void SetBackend(std::shared_ptr<AudioBackend> backend);
// Bumped on every SetBackend, so a source can tell that its voice belonged to an earlier backend.
uint64_t backendGeneration();
// Installs a fresh silent backend and returns it (tests read its records).
SilentAudioBackend& UseSilentBackend();
}  // namespace Audio

}  // namespace engine
