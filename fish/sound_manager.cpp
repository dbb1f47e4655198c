#include "fish/sound_manager.h"

#include "kit/fish_events/events_manager.h"

namespace {

Evt<>::Listener EatListener(SoundManager& manager) {
    return Evt<>::Listener(manager.Self<SoundManager>().Shared(), &SoundManager::EatSoundPlay);
}

}  // namespace

void SoundManager::OnEnable() {
    EventsManager::OnEatingFish().AddListener(EatListener(*this));
}

// The hub outlives scenes: a disabled or destroyed manager must not be called any more.
void SoundManager::OnDisable() {
    EventsManager::OnEatingFish().RemoveListener(EatListener(*this));
}

void SoundManager::EatSoundPlay() {
    audio->Play();
}
