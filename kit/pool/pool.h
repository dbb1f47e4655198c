// A pool of scene objects made from one template: copies are made in advance, handed out, taken
// back deactivated, and the idle stock is trimmed to a maximum when copies come back. Idle items,
// and items the pool creates, are children of a container object that the pool makes for itself
// under the parent given at construction; the container (and with it every idle item) belongs to
// the scene and goes with it.
//
// Get and Add never allocate once the pool has reached its working size.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "kit/pool/pool_item.h"
#include "kit/pool/ring_queue.h"
#include "platform/core/objects.h"
#include "platform/core/prefab.h"

namespace Kelvo::ResourcePool {

template <Poolable T>
class Pool {
  public:
    // Creates min(maxSize, initialSize) inactive copies of objectToPool (none for a size <= 0).
    Pool(engine::Transform* parent, engine::PrefabRef objectToPool, int initialSize, int maxSize)
        : Pool(parent, TemplateName(objectToPool), objectToPool, initialSize, maxSize) {}

    // The same with the container's name given; objectToPool may be null, and then the pool can
    // only hand out items that were added to it.
    Pool(engine::Transform* parent, std::string containerName, engine::PrefabRef objectToPool,
         int initialSize, int maxSize)
        : _maxSize(maxSize) {
        _poolContainer = engine::GameObject::Create(std::move(containerName));
        engine::Transform& container = _poolContainer->transform();
        container.SetParent(parent);
        container.SetLocalPosition(engine::Vec3::Zero());
        container.SetLocalRotation(engine::Quat::Identity());
        _objectToPool = std::move(objectToPool);
        Populate(initialSize);
    }

    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // Hands out the oldest idle item, making one more first when none is idle. The item is not
    // activated: its user does that.
    engine::Ref<T> Get() {
        if (_poolObjects.Empty()) Extend(_objectToPool);
        engine::Ref<T> item = _poolObjects.Pop();
        _activeObjects.push_back(item);
        return item;
    }

    // Takes an item back (also one that was never handed out), then trims the idle stock.
    void Add(const engine::Ref<T>& obj) {
        auto out = std::find_if(_activeObjects.begin(), _activeObjects.end(),
                                [&](const engine::Ref<T>& a) { return a.Is(obj); });
        if (out != _activeObjects.end()) _activeObjects.erase(out);
        Insert(obj);
        RemoveOverloadedPool();
    }

    // Takes back every item that is out, in the order they were handed out.
    void Reset() {
        for (const engine::Ref<T>& item : _activeObjects) Insert(item);
        _activeObjects.clear();
        RemoveOverloadedPool();
    }

    // Takes everything back and destroys the container, and with it every idle item.
    void Destroy() {
        Reset();
        _poolObjects.Clear();
        engine::Destroy(_poolContainer);
    }

    const engine::Ref<engine::GameObject>& Container() const { return _poolContainer; }
    const engine::PrefabRef& Template() const { return _objectToPool; }
    void SetTemplate(engine::PrefabRef objectToPool) { _objectToPool = std::move(objectToPool); }
    int IdleCount() const { return static_cast<int>(_poolObjects.Count()); }
    int ActiveCount() const { return static_cast<int>(_activeObjects.size()); }
    // The i-th oldest idle item.
    const engine::Ref<T>& Idle(int i) const { return _poolObjects[static_cast<size_t>(i)]; }

  private:
    static std::string TemplateName(const engine::PrefabRef& objectToPool) {
        if (!objectToPool) throw std::invalid_argument("Pool: the template object is null");
        return objectToPool->name();
    }

    void Populate(int size) {
        for (int i = 0; i < std::min(_maxSize, size); ++i) Extend(_objectToPool);
    }

    // Deactivates the item, keeps it under the container (world placement kept) and queues it.
    void Insert(const engine::Ref<T>& obj) {
        engine::GameObject& object = PoolItem<T>::ObjectOf(obj);
        object.SetActive(false);
        object.transform().SetParent(&_poolContainer->transform());
        _poolObjects.Push(obj);
    }

    void Extend(const engine::PrefabRef& objectTemplate) { Insert(Spawn(objectTemplate)); }

    // Destroys the oldest idle items until at most _maxSize are idle.
    void RemoveOverloadedPool() {
        while (static_cast<int>(_poolObjects.Count()) > _maxSize) {
            engine::Ref<T> oldest = _poolObjects.Pop();
            engine::Destroy(PoolItem<T>::ObjectOf(oldest));
        }
    }

    engine::Ref<T> Spawn(const engine::PrefabRef& objectTemplate) {
        if (!objectTemplate) {
            throw std::logic_error("Pool '" + _poolContainer->name +
                                   "': no template to make a new item from");
        }
        engine::Ref<engine::GameObject> copy =
            engine::Instantiate(*objectTemplate, &_poolContainer->transform());
        engine::Ref<T> item = PoolItem<T>::FromObject(copy);
        if (!item) {
            engine::Destroy(copy);
            throw std::invalid_argument("Pool: template '" + objectTemplate->name() + "' has no " +
                                        PoolItem<T>::TypeName() + " component");
        }
        return item;
    }

    engine::Ref<engine::GameObject> _poolContainer;
    RingQueue<engine::Ref<T>> _poolObjects;
    std::vector<engine::Ref<T>> _activeObjects;  // in the order handed out
    engine::PrefabRef _objectToPool;
    int _maxSize;
};

}  // namespace Kelvo::ResourcePool
