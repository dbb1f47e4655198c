#include "fish/fish_cue.h"

#include "fish/fish_setup.h"
#include "fish/interaction_controller.h"

void FishCue::Start() {
    if (auto setup = GetComponent<FishSetup>()) kind = setup->fishKind;
    LateUpdate();
}

void FishCue::LateUpdate() {
    // After the frame's contacts and gates: the mark drawn is the one for the kind the player has now.
    if (!player) {
        Show(Shown::None);
        return;
    }
    Show(MeetingOf(player->fishStatus, kind) == FishMeeting::Dies ? Shown::Danger : Shown::Edible);
}

void FishCue::Show(Shown which) {
    if (which == _shown) return;
    _shown = which;
    if (edibleMark) edibleMark->SetActive(which == Shown::Edible);
    if (dangerMark) dangerMark->SetActive(which == Shown::Danger);
}
