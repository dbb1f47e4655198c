// The static colliders of a level-sized track for benchmarks: 60 platform boxes, 40 fish spheres
// and 10 trigger gates along +z, on the layers the game uses.
#pragma once

namespace bench {

void BuildLevelColliders();

}  // namespace bench
