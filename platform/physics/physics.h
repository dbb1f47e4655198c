// The physics world as game code sees it: gravity, the layer collision matrix, ray casts and the
// fraction of a fixed step that has passed (for drawing bodies between two steps).
//
// The world steps once per fixed step (0.02 s, no sub-steps), right after every FixedUpdate, and then
// dispatches contacts to the components of both colliders' objects:
// - OnTriggerEnter once when a trigger and another collider start to overlap (exact shapes),
//   OnTriggerStay once per step while they do, OnTriggerExit when they part, when either collider is
//   disabled, or when either object is deactivated or destroyed (those exits arrive at the next step);
// - OnCollisionEnter once when two solid colliders start touching.
// One event per collider pair per step. Contacts need a rigid body (dynamic or kinematic) on at
// least one side: two colliders without bodies never meet, nor do two parts of one body. Events go to
// the collider's object and, when the collider sits on a child of its body, to the body's object too.
// Only enabled components of active objects receive contacts.
#pragma once

#include <cstdint>

#include "platform/math/vec.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/raycast_hit.h"

namespace engine::Physics {

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
// Every layer except "Ignore Raycast".
inline constexpr uint32_t kDefaultRaycastLayers = ~LayerMask::Of(Layers::IgnoreRaycast);
inline constexpr float kInfinity = 3.4028235e38f;

Vec3 gravity();
void SetGravity(Vec3 g);

// The collision matrix: whether colliders on layers a and b meet (symmetric; all pairs meet by default).
void SetLayerCollision(int a, int b, bool collide);
void IgnoreLayerCollision(int a, int b, bool ignore = true);
bool GetLayerCollision(int a, int b);
// Every pair meets again, gravity back to (0, -9.81, 0).
void ResetSettings();

// Closest collider hit by the ray within maxDistance on a layer in layerMask; triggers are skipped
// unless includeTriggers. A ray starting inside a collider does not hit that collider. Rays are cut
// at 10 000 units (Bullet's hit fraction is single precision).
bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, RaycastHit& hit,
             bool includeTriggers = true);
bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
             uint32_t layerMask = kDefaultRaycastLayers, bool includeTriggers = true);

// Pushes transform changes made since the last step into the world now (ray casts do this themselves).
void SyncTransforms();

// How far the clock is between the last fixed step and the next, in [0, 1): the weight of the
// current pose when drawing a body between its previous and current pose.
float InterpolationAlpha();

}  // namespace engine::Physics
