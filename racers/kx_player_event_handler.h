// The player's contact forwarder: it hands every body it collides with, and every collider that
// enters its trigger, to PlayerHit, which forwards nothing in this game.
#pragma once

#include "platform/core/component.h"

class KxBaseCharacterController;

class KxPlayerEventHandler : public engine::Component {
  public:
    engine::Ref<KxBaseCharacterController> _playerController;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void PlayerHit(engine::GameObject& other);
};
