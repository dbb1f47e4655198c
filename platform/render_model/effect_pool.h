// Copies of an effect template used again and again. A copy whose time is up (its DestroyAfter)
// leaves the scene as a destroyed one would, so scene lookups no longer find it, and waits inactive
// for the next Spawn; a new copy is made only when none waits. Effects played over and over (a puff
// at every contact) then allocate nothing once the pool has grown. A copy without a DestroyAfter never
// ends and is not kept once handed out. A pool serves the scene it made its copies in: waiting copies are
// dropped when another scene is active, and destroyed with the pool.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/math/vec.h"

namespace engine {

class DestroyAfter;

class EffectPool {
  public:
    EffectPool() = default;
    ~EffectPool();
    EffectPool(const EffectPool&) = delete;
    EffectPool& operator=(const EffectPool&) = delete;

    // A copy of `effect` in the active scene at a world position, with the template's own rotation
    // and no parent, named as Instantiate names it.
    Ref<GameObject> Spawn(const Prefab& effect, Vec3 position);
    // Makes copies of `effect` until `count` wait, so that the first Spawns need not build any. They
    // wake as Instantiate wakes them and then wait outside the scene. A copy that never ends is
    // handed out once and then left to the scene.
    void Prepare(const Prefab& effect, int count);
    // Copies waiting for reuse.
    int waiting() const;
    // Destroys the waiting copies and lets the playing ones end as unpooled copies do. Owners call it
    // when they are destroyed, while the engine is running.
    void Clear();

    // Engine use (DestroyAfter): the time of `part`, one of the copies or an object inside one, is
    // up. A whole copy goes back to the pool; a part of one is hidden until the copy is used again.
    void Finished(GameObject& part);

  private:
    struct Copy {
        std::shared_ptr<GameObject> root;
        // The copy's objects in creation order, as the scene lists them.
        std::vector<std::shared_ptr<GameObject>> objects;
        std::vector<std::shared_ptr<DestroyAfter>> timers;
        uint64_t sceneSerial = 0;
        std::vector<GameObject*> hidden;
        bool waiting = false;
    };
    void Park(Copy& copy);
    void Reuse(Copy& copy, Vec3 position);
    void Forget(Copy& copy);
    // Drops copies destroyed from outside or left from another scene; starts over for a new effect.
    void Prune(const Prefab& effect);
    Copy& Make(const Prefab& effect, Vec3 position);

    const Prefab* _effect = nullptr;
    std::vector<Copy> _copies;
};

}  // namespace engine
