// A box collider: centre and size in the object's local space, scaled per axis by its world scale.
#pragma once

#include "platform/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    explicit BoxCollider(Vec3 size = Vec3::One(), Vec3 center = Vec3::Zero())
        : Collider(center), _size(size) {}

    Vec3 size() const { return _size; }
    void SetSize(Vec3 value);

    ScaledShape Scaled(Vec3 worldScale) const override;

  private:
    Vec3 _size;
};

}  // namespace engine
