#include "fish/fish_cue.h"

#include "fish/fish_setup.h"
#include "fish/interaction_controller.h"

void FishCue::Start() {
    if (auto setup = GetComponent<FishSetup>()) kind = setup->fishKind;
    FollowPlayer();
}

void FishCue::FollowPlayer() {
    if (!player) {
        Show(Shown::None);
        return;
    }
    ShowFor(player->fishStatus);
    if (_followed.Get() != player.Get()) {
        _followed = player;
        player->AddCue(*this);
    }
}

void FishCue::OnEnable() {
    if (_followed) _followed->CueEnabled();
}

void FishCue::LateUpdate() {
    // Followed by its player, whose walk shows it from now on: this callback is not needed again.
    if (_followed && _followed.Get() == player.Get()) {
        engine::Component::LateUpdate();
        return;
    }
    // After the frame's contacts and gates: the mark drawn is the one for the kind the player has now.
    FollowPlayer();
}

void FishCue::OnDestroy() {
    if (_followed) _followed->RemoveCue(*this);
    _followed = nullptr;
}

void FishCue::ShowFor(FishKind playerKind) {
    Show(MeetingOf(playerKind, kind) == FishMeeting::Dies ? Shown::Danger : Shown::Edible);
}

void FishCue::Show(Shown which) {
    if (which == _shown) return;
    _shown = which;
    if (edibleMark) edibleMark->SetActive(which == Shown::Edible);
    if (dangerMark) dangerMark->SetActive(which == Shown::Danger);
}
