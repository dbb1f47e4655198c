// The game's physics layers, above the engine's built-in ones. The numbers are stable: tuning files
// hold masks of them (one bit per layer).
//
//   8 "Player"     the player's fish body
//   9 "PlayerHead" the player's trigger volume at the head
//  10 "Npc"        fish on the track
//  11 "Track"      platforms, connectors and scenery that bodies stand on
//  12 "Trigger"    gates, pick-ups and finish volumes
//  13 "Rival"      computer racers' bodies
//  14 "Hurdle"     what computer racers dodge: volumes that only their rays and bodies meet
#pragma once

namespace content {

namespace GameLayers {
inline constexpr int Player = 8;
inline constexpr int PlayerHead = 9;
inline constexpr int Npc = 10;
inline constexpr int Track = 11;
inline constexpr int Trigger = 12;
inline constexpr int Rival = 13;
inline constexpr int Hurdle = 14;
}  // namespace GameLayers

// Gives the engine the names above (LayerMask::NameToLayer and friends); calling again changes
// nothing.
void RegisterGameLayers();

}  // namespace content
