// A pick-up on the track. When a collider tagged "Player" enters its trigger volume it announces its
// modifier on the fish hub (the modifier manager applies it) and removes itself 0.1 s later.
#pragma once

#include <memory>

#include "fish/modifier.h"
#include "platform/core/component.h"

class ModifierController : public engine::Component {
  public:
    std::shared_ptr<Modifier> modifier;

    void OnTriggerEnter(engine::Collider& other) override;
};
