#include "fish/movement.h"

#include "platform/core/time.h"
#include "platform/random/random.h"

using engine::Quat;
using engine::Vec3;

void Movement::FixedUpdate() {
    if (!wayPoint) return;
    const auto& points = wayPoint->points;
    engine::Transform& self = transform();
    const Vec3 position = self.position();

    if (sequence || random) {
        _distanceWaypoint = engine::Distance(position, points.at(_currentPoint)->transform().position());
        if (_distanceWaypoint <= changePointDistance) {
            const auto count = static_cast<int32_t>(points.size());
            if (sequence) {
                _currentPoint = _currentPoint == count - 1 ? 0 : _currentPoint + 1;
            } else {
                // May pick the point it stands on; it then picks again at the next step.
                _randomPointIndex = engine::Random::Range(0, count);
                _currentPoint = _randomPointIndex;
            }
        }
    }

    const Vec3 target = points.at(_currentPoint)->transform().position();
    const Vec3 moved = engine::MoveTowards(position, target, speed * engine::Time::fixedDeltaTime());
    self.SetPosition(moved);

    // Standing on the point there is no direction to face: keep the present heading.
    const Vec3 heading = target - moved;
    if (heading.SqrMagnitude() > 0.0f) {
        const Quat wanted = Quat::LookRotation(heading, Vec3::Up());
        self.SetRotation(
            Quat::RotateTowards(self.rotation(), wanted, engine::Time::time() * smoothRotationSpeed));
    }
}
