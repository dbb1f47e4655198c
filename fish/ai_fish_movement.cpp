/*
 * Start has to run before Update, which measures the distance to the object found there and stores
 * it even when the fish holds still.
 */
#include "fish/ai_fish_movement.h"

#include "platform/core/objects.h"
#include "platform/random/random.h"

void AIFishMOvement::Start() {
    player = engine::FindGameObject("MovingBody");
    speed = engine::Random::Range(speed, kMaxSpeed);
}

void AIFishMOvement::Update() {
    engine::Transform& self = transform();
    _dist = engine::Distance(self.position(), player->transform().position());
    if (_dist < distanceOffSet) self.Translate(engine::Vec3::Forward() * (speed * engine::Time::deltaTime()));
}
