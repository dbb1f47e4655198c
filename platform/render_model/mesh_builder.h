// Builds meshes from simple parts (boxes, cylinders, cones, ellipsoids, flat fins) placed by a
// current local transform and painted with a current colour.
#pragma once

#include <functional>

#include "platform/math/quat.h"
#include "platform/render_model/mesh_data.h"

namespace engine {

class MeshBuilder {
  public:
    void SetColor(Rgba color) { _color = color; }
    // Paints every vertex added from now on by its position in the mesh (after placement), over
    // the current colour and an ellipsoid's own paint: gradients across flat parts. Empty: none.
    void SetPaint(std::function<Rgba(Vec3 point)> paint) { _paint = std::move(paint); }
    // Placement of the parts added from now on: scaled, then rotated, then moved.
    void SetPlacement(Vec3 offset, Quat rotation = Quat::Identity(), Vec3 scale = Vec3::One());
    void ResetPlacement() { SetPlacement({}); }

    // A flat triangle, clockwise from its front.
    void Triangle(Vec3 a, Vec3 b, Vec3 c);
    // A flat quad a-b-c-d, clockwise from its front.
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);
    // The same triangle seen from both sides (thin fins).
    void DoubleTriangle(Vec3 a, Vec3 b, Vec3 c);
    void Box(Vec3 center, Vec3 size);
    // Around the y axis, from center.y - height/2 to center.y + height/2; radii may differ (a cone).
    void Cylinder(Vec3 center, float bottomRadius, float topRadius, float height, int segments,
                  bool caps = true);
    // Smooth-shaded; `paint` may recolour each vertex from its unit-sphere direction.
    void Ellipsoid(Vec3 center, Vec3 radii, int rings, int segments,
                   const std::function<Rgba(Vec3 dir)>& paint = nullptr);
    // A flat-shaded lumpy ball (rocks): each vertex pushed out by `noise` times a hash of its direction.
    void Lumpy(Vec3 center, Vec3 radii, float noise, int rings, int segments, uint32_t seed);

    MeshData Build(bool translucent = false);

  private:
    Vec3 Point(Vec3 local) const;
    Vec3 Normal(Vec3 local) const;
    uint32_t Add(Vec3 worldPos, Vec3 worldNormal, Rgba color);

    MeshData _mesh;
    Rgba _color = Rgba::White();
    std::function<Rgba(Vec3)> _paint;
    Vec3 _offset;
    Quat _rotation;
    Vec3 _scale = Vec3::One();
};

}  // namespace engine
