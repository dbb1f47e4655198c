/*
 * Feeds the pointer input a press and then a release on the title's play control, on two
 * consecutive frames, for a caller that counts the frames.
 */
#include "app/title_tap.h"

#include "platform/core/game_object.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_transform.h"
#include "ui/ui_manager.h"

namespace app {

using namespace engine;

void TapPlayOnTitle(const UIManager& menus, int frame, int downAt, int pointer) {
    if (frame != downAt && frame != downAt + 1) return;
    const Ref<GameObject> holder = menus.upgradesHolder;
    if (!holder || !holder->activeInHierarchy()) return;
    Transform* button = holder->transform().Find("PlayButton");
    if (!button) return;
    auto rect = button->gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    // Worked out anew on both frames, so the release lands on the control's current centre even if
    // it moved after the press.
    const Vec2 centre = rect->ScreenCenter();
    if (frame == downAt) PointerInput::Down(pointer, centre);
    if (frame == downAt + 1) PointerInput::Up(pointer, centre);
}

}  // namespace app
