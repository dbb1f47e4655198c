/*
 * Picks a clip each frame from the menus' state and hands it to the one source.
 */
#include "ui/music_switch.h"

bool MusicSwitch::RunPlaying() const {
    return menus && menus->play && !(menus->Lose && menus->Lose->activeSelf());
}

void MusicSwitch::Start() {
    Use(RunPlaying() ? runClip : menuClip);
}

void MusicSwitch::LateUpdate() {
    Use(RunPlaying() ? runClip : menuClip);
}

void MusicSwitch::Use(const engine::AudioClipRef& clip) {
    // Without the equality test the loop would restart every frame.
    if (!music || !clip || music->clip == clip) return;
    music->clip = clip;
    music->loop = true;
    if (music->isActiveAndEnabled()) music->Play();
}
