// A sphere collider: centre in the object's local space and a radius scaled by the largest axis of
// the object's world scale. The radius can change at run time.
#pragma once

#include "platform/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    explicit SphereCollider(float radius = 0.5f, Vec3 center = Vec3::Zero())
        : Collider(center), _radius(radius) {}

    float radius() const { return _radius; }
    void SetRadius(float value);

    ScaledShape Scaled(Vec3 worldScale) const override;

  private:
    float _radius;
};

}  // namespace engine
