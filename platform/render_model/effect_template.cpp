/*
 * Wraps a particle setup in a prefab whose build function creates the object, applies the settings
 * and adds a timer derived from them.
 */
#include "platform/render_model/effect_template.h"

#include "platform/core/objects.h"
#include "platform/render_model/destroy_after.h"

namespace engine {

PrefabRef MakeEffectTemplate(std::string name, std::function<void(ParticleSystem&)> configure) {
    // Copied before name is moved away below, because the build function needs it for each object
    // it creates.
    std::string objectName = name;
    return MakePrefab(std::move(name), [objectName, configure]() {
        auto obj = GameObject::Create(objectName);
        auto ps = obj->AddComponent<ParticleSystem>();
        ps->loop = false;
        ps->playOnAwake = true;
        // An empty function is allowed and leaves the system's other settings at their defaults.
        if (configure) configure(*ps);
        // Added after the system so its Awake sees the final settings.
        obj->AddComponent<DestroyAfter>(ps->duration + ps->startLifetime);
        return obj;
    });
}

PrefabRef MakePuffEffect(std::string name, Rgba color) {
    // All 24 particles come from the burst, within the limit of 32, and the copy lasts 0.1 + 0.5 =
    // 0.6 seconds.
    return MakeEffectTemplate(std::move(name), [color](ParticleSystem& ps) {
        ps.duration = 0.1f;
        ps.emissionRate = 0.0f;
        ps.burstCount = 24;
        ps.startLifetime = 0.5f;
        ps.startSpeed = 2.5f;
        ps.startSize = 0.35f;
        ps.endSizeFactor = 1.8f;
        ps.shapeRadius = 0.3f;
        ps.startColor = color;
        ps.maxParticles = 32;
    });
}

Ref<GameObject> SpawnEffect(const Prefab& effect, Vec3 position) {
    return Instantiate(effect, position, Quat::Identity());
}

}  // namespace engine
