#include "racers/kx_player_event_handler.h"

#include "platform/physics/collider.h"
#include "platform/physics/collision.h"

void KxPlayerEventHandler::OnCollisionEnter(const engine::Collision& collision) {
    PlayerHit(collision.gameObject());
}

void KxPlayerEventHandler::OnTriggerEnter(engine::Collider& other) {
    PlayerHit(other.gameObject());
}

// The fish's own interaction component decides every contact; nothing is forwarded from here.
void KxPlayerEventHandler::PlayerHit(engine::GameObject& /*other*/) {}
