/*
 * Forwards the game-facing physics calls to the one PhysicsWorld, which is created on first use,
 * and works out the drawing fraction from the clock.
 */
#include "platform/physics/physics.h"

#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace engine {

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

namespace Physics {

Vec3 gravity() {
    return PhysicsWorld::Instance().gravity();
}
void SetGravity(Vec3 g) {
    PhysicsWorld::Instance().SetGravity(g);
}

void SetLayerCollision(int a, int b, bool collide) {
    PhysicsWorld::Instance().SetLayerCollision(a, b, collide);
}
void IgnoreLayerCollision(int a, int b, bool ignore) {
    SetLayerCollision(a, b, !ignore);
}
bool GetLayerCollision(int a, int b) {
    return PhysicsWorld::Instance().GetLayerCollision(a, b);
}
void ResetSettings() {
    PhysicsWorld::Instance().ResetSettings();
}

bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, RaycastHit& hit,
             bool includeTriggers) {
    return PhysicsWorld::Instance().Raycast(origin, direction, maxDistance, layerMask, hit, includeTriggers);
}

bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, bool includeTriggers) {
    // The hit details are dropped; the caller learns just whether something was hit.
    RaycastHit hit;
    return Raycast(origin, direction, maxDistance, layerMask, hit, includeTriggers);
}

void SyncTransforms() {
    PhysicsWorld::Instance().SyncTransforms();
}

float InterpolationAlpha() {
    const int64_t since = Time::timeUs() - Time::fixedTimeUs();
    // Converted before dividing, as integer division would lose the fraction: with a 20,000 µs
    // step, 5,000 µs gives 0.25.
    const float alpha = static_cast<float>(since) / static_cast<float>(kFixedStepUs);
    // Stays at 1 once a whole step or more has passed, so drawing does not run beyond the current
    // pose.
    return alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);
}

}  // namespace Physics
}  // namespace engine
