/*
 * Appends the object's direct children to points at start; _pCount counts those children only, not
 * points set beforehand.
 */
#include "fish/waypoint.h"

void Waypoint::Start() {
    const engine::Transform& self = transform();
    _pCount = self.childCount();
    points.reserve(points.size() + static_cast<size_t>(_pCount));
    for (engine::Transform* child : self.children()) points.push_back(child->gameObject().SelfRef());
}
