// What the game does when its window loses focus: it pauses the way the pause control does (time
// stopped and the pause panel shown), so the player comes back to a game waiting for them. A
// replay does the same where its recording lost focus.
#pragma once

namespace app {

void PauseLikeThePauseControl();

}  // namespace app
