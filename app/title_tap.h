// The title's PLAY control tapped as a finger taps it, for the bots: pointer down on one frame of
// the title and up on the next, at the control's centre on the screen.
#pragma once

class UIManager;

namespace app {

// Call on every frame of the title with its count from 1: on frame `downAt` the pointer goes down
// on PLAY, on the frame after it comes up. Nothing while the upgrade panel with PLAY is hidden.
void TapPlayOnTitle(const UIManager& menus, int frame, int downAt, int pointer);

}  // namespace app
