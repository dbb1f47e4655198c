// A small scene for trying the scenery movers by hand: a patch of sea floor with one of each mover
// around a test object that the arrow keys or WASD drive. The test object is named "MovingBody",
// so the decorative fish swim off when it comes near, as they do for the player's fish. It is not
// one of the game's levels: it joins the build only when asked for.
#pragma once

namespace scenes {

void BuildSandboxScene();
// Registers the sandbox after the game's scenes and returns its build index.
int RegisterSandboxScene();

}  // namespace scenes
