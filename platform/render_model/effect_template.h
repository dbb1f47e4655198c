// Short particle effects (a puff, a splash) as templates: each copy plays once and removes itself
// when its last particle has had time to die.
#pragma once

#include <functional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/render_model/particle_system.h"

namespace engine {

// A template of an object with one particle system set up by `configure` (played on awake, not
// looping) that destroys itself after the system's duration plus the particles' lifetime.
PrefabRef MakeEffectTemplate(std::string name, std::function<void(ParticleSystem&)> configure);

// A ready-made puff named `name`: a quick burst of pale particles.
PrefabRef MakePuffEffect(std::string name, Rgba color = Rgba(0.85f, 0.95f, 1.0f, 0.9f));

// Copies an effect template at a world position; returns the copy.
Ref<GameObject> SpawnEffect(const Prefab& effect, Vec3 position);

}  // namespace engine
