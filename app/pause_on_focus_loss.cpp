/*
 * Pauses by firing the click handlers of the object named PauseButton; without that object or its
 * button, nothing happens.
 */
#include "app/pause_on_focus_loss.h"

#include "platform/core/objects.h"
#include "platform/ui/button.h"

namespace app {

void PauseLikeThePauseControl() {
    auto pause = engine::FindGameObject("PauseButton");
    if (!pause) return;
    if (auto button = pause->GetComponent<engine::Button>()) button->onClick.Invoke();
}

}  // namespace app
