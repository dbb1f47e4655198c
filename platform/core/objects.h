// Creating, finding and destroying scene objects.
#pragma once

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace engine {

// Copies a template into the active scene, optionally under a parent, and places it. Awake runs once
// the whole copy is built. The copy is named after the template with "(Clone)" appended.
Ref<GameObject> Instantiate(const Prefab& prefab, Transform* parent = nullptr);
Ref<GameObject> Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent = nullptr);
template <class T>
Ref<T> Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent = nullptr) {
    return Instantiate(prefab, position, rotation, parent)->GetComponent<T>();
}

// Destroys at the end of the frame, or after `delaySeconds` of game time.
void Destroy(const Ref<GameObject>& object, float delaySeconds = 0.0f);
void Destroy(GameObject& object, float delaySeconds = 0.0f);
void Destroy(Component& component, float delaySeconds = 0.0f);

// One live instance of a component kind: the first to wake becomes `instance`; a later one removes
// itself (the component only, not its object) while the first lives, and one left from an unloaded
// scene counts as absent. Returns whether `self` is the instance now.
template <class T>
bool KeepFirstInstance(Ref<T>& instance, T& self) {
    if (instance && !instance.Is(self.template Self<T>())) {
        Destroy(self);
        return false;
    }
    instance = self.template Self<T>();
    return true;
}

// The first live, active component of type T in the active scene, in creation order.
template <class T>
Ref<T> FindObjectOfType(bool includeInactive = false) {
    for (const auto& obj : Engine::ActiveScene().objects()) {
        if (!obj->IsAlive() || (!includeInactive && !obj->activeInHierarchy())) continue;
        if (auto c = obj->GetComponent<T>()) return c;
    }
    return {};
}

Ref<GameObject> FindGameObject(std::string_view name);

// While one of these lives, Awake and OnEnable of new components wait until the outermost scope
// ends, so that a scene or template is fully wired before its components wake.
class ConstructionScope {
  public:
    ConstructionScope();
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
};

}  // namespace engine
