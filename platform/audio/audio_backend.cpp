/*
 * Holds the one backend in use, a silent one until another is installed, and counts replacements
 * so that a voice can be matched to the backend that started it.
 */
#include "platform/audio/audio_backend.h"

#include "platform/audio/silent_audio_backend.h"

namespace engine {

namespace {
std::shared_ptr<AudioBackend>& Installed() {
    static std::shared_ptr<AudioBackend> backend = std::make_shared<SilentAudioBackend>();
    return backend;
}
uint64_t generation = 1;
}  // namespace

namespace Audio {
AudioBackend& backend() {
    return *Installed();
}
void SetBackend(std::shared_ptr<AudioBackend> b) {
    Installed() = b ? std::move(b) : std::make_shared<SilentAudioBackend>();
    ++generation;
}
uint64_t backendGeneration() {
    return generation;
}
SilentAudioBackend& UseSilentBackend() {
    auto silent = std::make_shared<SilentAudioBackend>();
    // Taken before the move empties `silent`; holds until another backend is installed.
    SilentAudioBackend& ref = *silent;
    SetBackend(std::move(silent));
    return ref;
}
}  // namespace Audio

}  // namespace engine
