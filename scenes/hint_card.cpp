#include "scenes/hint_card.h"

#include "platform/core/time.h"
#include "scenes/ui_style.h"

namespace scenes {

using namespace ui;

void HintCard::Update() {
    if (!card || !card->activeInHierarchy()) return;
    _clock += engine::Time::deltaTime();
    if (_clock >= showSeconds) card->SetActive(false);
}

engine::Ref<HintCard> HintCard::Build(engine::Transform& hud, const std::string& text) {
    // Below the HUD and the finish bar, over the water ahead of the fish, clear of where the thumb
    // steers.
    auto group = Group("HintCard", hud, anchor::kTop, {0, -(layout::kTopBarHeight + 230.0f)}, {1000, 170});
    engine::Transform& g = group->transform();
    Box("Backdrop", g, anchor::kStretch, {0, 0}, {0, 0}, palette::kBackdrop, kRounded);
    Label("Caption", g, anchor::kCentre, {0, 0}, {960, 140}, text, font::kHeading, palette::kHeading);
    auto component = group->gameObject().AddComponent<HintCard>();
    component->card = group->gameObject().SelfRef();
    return component;
}

}  // namespace scenes
