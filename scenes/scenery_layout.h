// The moving scenery of a level: decorative fish that swim off as the player nears, creatures that
// patrol a chain of points, spinning props and camera-facing sprites. Places are offsets from a
// platform slot's centre (0 is the start platform), so the scenery follows the track wherever the
// generator lays it. Read from the "scenery" section of a level file:
//
//   "scenery": {
//     "chains": [{"name": "loop", "slot": 6, "points": [[5.6, -2.4, -6], [6, -1.8, 5], ...]}],
//     "movers": [
//       {"kind": "fish", "slot": 2, "x": -5.4, "y": -0.8, "z": 2, "yaw": -4, "size": 1.6,
//        "count": 5, "speed": 5, "distanceOffSet": 28},
//       {"kind": "turtle", "chain": "loop", "speed": 1.6, "sequence": true, "random": false,
//        "changePointDistance": 0.2, "smoothRotationSpeed": 0.5},
//       {"kind": "starfish", "slot": 3, "x": 6, "y": -8.5, "speed": 25},
//       {"kind": "coral", "slot": 4, "x": -7, "y": -8.5, "xAngle": 0, "yAngle": 0.3, "zAngle": 0},
//       {"kind": "bubbles", "slot": 5, "x": 4.6, "y": 2}
//     ]
//   }
//
// Every key but "kind" (and "chain" for patrollers) may be left out for its default. Keep scenery
// more than 3 units to the side of the track's centre line (the track is 6 wide): then it never
// stands between the chase camera and the track, its fish or its gates.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vec.h"

namespace scenes {

enum class SceneryKind {
    Fish,      // a small decorative fish that swims ahead once the player is near
    Turtle,    // patrols a chain
    Ray,       // patrols a chain
    Starfish,  // spins about its own up axis
    Shell,     // spins about its own up axis
    Coral,     // a coral fan turned a little every frame
    Urchin,    // a spiny ball whose rigid body turns
    Bubbles,   // a sprite that faces the camera
    Light,     // a shaft of light that faces the camera
};

// The kind's name in level files ("fish", "turtle", ...).
std::string_view SceneryKindName(SceneryKind kind);
bool IsPatroller(SceneryKind kind);

// A chain of points for patrollers, each an offset from the chain's slot.
struct SceneryChain {
    std::string name;
    int slot = 0;
    std::vector<engine::Vec3> points;
};

struct SceneryMover {
    SceneryKind kind = SceneryKind::Fish;
    // Where it stands (not used by patrollers, which start on their chain's first point).
    int slot = 0;
    engine::Vec3 offset;
    float yaw = 0.0f;    // degrees; a fish swims along its heading
    float size = 1.0f;   // scale of the model
    int count = 1;       // fish: a school of this many, in a loose formation
    float speed = 0.0f;  // fish and patrollers: units a second; spinners: degrees a second
    // Fish.
    float distanceOffSet = 400.0f;
    // Patrollers.
    int chain = -1;  // index into SceneryLayout::chains
    bool sequence = true;
    bool random = false;
    float changePointDistance = 0.2f;
    float smoothRotationSpeed = 0.5f;
    // Coral: a rate in degrees a second about x, degrees a frame about y and z.
    engine::Vec3 angles;
};

struct SceneryLayout {
    std::vector<SceneryChain> chains;
    std::vector<SceneryMover> movers;
};

// Reads root["scenery"] (absent means no scenery). Throws LevelLayoutError naming `sourceName`
// and the field for an unknown kind or key, a patroller whose chain is missing or has no points,
// a number that is not finite, and values out of range.
SceneryLayout ParseScenery(const nlohmann::json& root, const std::string& sourceName);

}  // namespace scenes
