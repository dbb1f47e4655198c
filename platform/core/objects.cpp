/*
 * Builds prefab copies, queues destruction and finds active objects by name. Copies are made at
 * once, but destroying only adds to lists in the engine state, which
 * Lifecycle::ProcessDestroyQueues empties at the end of the frame. Until then the object stays
 * alive and can still be found.
 */
#include "platform/core/objects.h"

#include "platform/core/engine_internal.h"

namespace engine {

namespace {
Ref<GameObject> BuildCopy(const Prefab& prefab, Transform* parent, const Vec3* position,
                          const Quat* rotation) {
    // Holds back Awake until the outermost scope closes, so components wake with the final name,
    // parent and pose.
    ConstructionScope scope;
    Ref<GameObject> obj = prefab.Build();
    obj->name = prefab.name() + "(Clone)";
    if (parent) obj->transform().SetParent(parent, false);
    if (position) obj->transform().SetPosition(*position);
    if (rotation) obj->transform().SetRotation(*rotation);
    return obj;
}
}  // namespace

Ref<GameObject> Instantiate(const Prefab& prefab, Transform* parent) {
    return BuildCopy(prefab, parent, nullptr, nullptr);
}

Ref<GameObject> Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent) {
    return BuildCopy(prefab, parent, &position, &rotation);
}

void Destroy(GameObject& object, float delaySeconds) {
    auto& s = State();
    if (!object.IsAlive()) return;
    if (delaySeconds > 0.0f) {
        // Due on the scaled clock: 0.5 s asked at 2,000,000 us gives 2,500,000. destroyQueued
        // stays unset, so an immediate Destroy can still come first.
        s.delayedDestroys.push_back(
            {object.shared_from_this(), nullptr, Time::timeUs() + SecondsToUs(delaySeconds)});
        return;
    }
    if (object.destroyQueued) return;
    object.destroyQueued = true;
    s.destroyObjects.push_back(object.shared_from_this());
}

void Destroy(const Ref<GameObject>& object, float delaySeconds) {
    if (object) Destroy(*object, delaySeconds);
}

void Destroy(Component& component, float delaySeconds) {
    auto& s = State();
    if (!component.IsAlive()) return;
    // Duplicates may queue; DestroyComponent skips a component already destroyed.
    if (delaySeconds > 0.0f)
        s.delayedDestroys.push_back(
            {nullptr, component.shared_from_this(), Time::timeUs() + SecondsToUs(delaySeconds)});
    else
        s.destroyComponents.push_back(component.shared_from_this());
}

Ref<GameObject> FindGameObject(std::string_view name) {
    for (const auto& obj : Engine::ActiveScene().objects())
        if (obj->IsAlive() && obj->activeInHierarchy() && obj->name == name) return Ref<GameObject>(obj);
    return {};
}

}  // namespace engine
