// Hands the game's catalogue to the engine: its physics layers' names, and every mesh kind with its
// builder and its motion (fish swim as their animator says, pick-ups sway in their bubbles). Call once before
// anything is drawn; calling again changes nothing.
#pragma once

namespace content {

void RegisterContent();

}  // namespace content
