#include "game/flow/in_game_loader.h"

#include "platform/settings/settings.h"

void InGameLoader::Start() {
    StartCoroutine(PlayAfterDelay());
}

void InGameLoader::PlayGame() {
    StartCoroutine(PlayAfterDelay());
}

// Only stored: nothing in the game reads it back yet.
void InGameLoader::SoundOn() {
    engine::Settings::SetInt("volume", 1);
}

void InGameLoader::SoundOff() {
    engine::Settings::SetInt("volume", 0);
}

engine::Routine InGameLoader::PlayAfterDelay() {
    co_await engine::WaitForSeconds{kPlayDelaySeconds};
    man->Play();
}
