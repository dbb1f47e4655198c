// Quat::Euler for a caller that turns by the same angles frame after frame: the rotation is worked
// out again only when the angles change (to the bit), so it is always exactly Quat::Euler's.
#pragma once

#include "platform/math/last_result.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace engine {

class EulerCache {
  public:
    const Quat& operator()(Vec3 degrees) {
        return _last.Get(degrees, [](Vec3 d) { return Quat::Euler(d); });
    }

  private:
    LastResult<Vec3, Quat> _last;
};

}  // namespace engine
