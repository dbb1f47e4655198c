/*
 * Looks up, removes and sweeps a scene's objects; the root lookup reads through objects(), so a
 * pending sweep runs before the list is walked.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace engine {

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects())
        if (!o->transform().parent()) roots.push_back(o.get());
    return roots;
}

void Scene::RemoveObject(GameObject* object) {
    _objects.erase(
        std::remove_if(_objects.begin(), _objects.end(), [&](const auto& p) { return p.get() == object; }),
        _objects.end());
}

// Erasing here invalidates iterators into the list that were kept from an earlier read.
void Scene::SweepDestroyed() const {
    _destroyedToSweep = false;
    _objects.erase(
        std::remove_if(_objects.begin(), _objects.end(), [](const auto& p) { return !p->IsAlive(); }),
        _objects.end());
}

}  // namespace engine
