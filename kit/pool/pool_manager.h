// A registry of pools by key, for general use. A missing pool is created on first use with the
// given template, no initial stock and an idle cap of 10; an existing pool is never resized or
// replaced. The registry lives for the whole process, while each pool's container belongs to the
// scene in which the pool was created.
//
// The registry's pools hold scene objects; GetFromPool<T> hands an item out as its T component
// (or as the object itself for engine::GameObject).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "kit/pool/invalid_cast_error.h"
#include "kit/pool/pool.h"
#include "platform/core/component.h"

namespace Kelvo::ResourcePool {

class PoolManager : public engine::Component {
  public:
    // Registry keys.
    enum class Pool : int32_t { None = 0, Voxel = 1 };

    // Parent for the registry's pools, assigned in the scene.
    engine::Transform* _PoolContainer = nullptr;

    void Awake() override;

    static void CreatePool(Pool key, engine::PrefabRef obj, int initialSize, int maxSize) {
        ExtendPool(key, std::move(obj), initialSize, maxSize);
    }

    template <Poolable T>
    static void AddToPool(Pool key, const engine::Ref<T>& objectToPool) {
        engine::GameObject& object = PoolItem<T>::ObjectOf(objectToPool);
        ExtendPool(key, nullptr, 0, 10, object.name);
        Registry().at(key)->Add(object.SelfRef());
    }

    // Throws InvalidCastError when the item handed out has no T; the item is then already out.
    template <Poolable T>
    static engine::Ref<T> GetFromPool(Pool key, engine::PrefabRef objectToFind) {
        ExtendPool(key, std::move(objectToFind), 0, 10);
        engine::Ref<engine::GameObject> item = Registry().at(key)->Get();
        if (!item) return {};
        engine::Ref<T> typed = PoolItem<T>::FromObject(item);
        if (!typed) {
            throw InvalidCastError("PoolManager: the item '" + item->name + "' of pool " + KeyName(key) +
                                   " is not a " + PoolItem<T>::TypeName());
        }
        return typed;
    }

    static void ResetPool(Pool key);
    static void DestroyPool(Pool key);

    // Whether a pool is registered under the key.
    static bool HasPool(Pool key) { return Registry().contains(key); }

  private:
    using ObjectPool = ResourcePool::Pool<engine::GameObject>;

    // Registers a pool under the key unless one is there. A template-less pool (made by
    // AddToPool) takes the first template it is given.
    static void ExtendPool(Pool key, engine::PrefabRef value, int initialSize, int maxSize,
                           std::string containerName = {});
    static std::map<Pool, std::unique_ptr<ObjectPool>>& Registry();
    static std::string KeyName(Pool key);

    static inline engine::Ref<engine::GameObject> _poolContainer;
};

}  // namespace Kelvo::ResourcePool
