/*
 * Keeps the pools in one process-wide map and passes reset and destroy on to them. ExtendPool does
 * the only insertion, and the header's templates call it before they look a key up, so the key is
 * there when they do. Awake sets the parent handed to pools created from then on.
 */
#include "kit/pool/pool_manager.h"

namespace Kelvo::ResourcePool {

void PoolManager::Awake() {
    _poolContainer =
        _PoolContainer ? _PoolContainer->gameObject().SelfRef() : engine::Ref<engine::GameObject>();
}

std::map<PoolManager::Pool, std::unique_ptr<PoolManager::ObjectPool>>& PoolManager::Registry() {
    // Created at first use and kept for the whole process.
    static auto* pools = new std::map<Pool, std::unique_ptr<ObjectPool>>();
    return *pools;
}

std::string PoolManager::KeyName(Pool key) {
    switch (key) {
        case Pool::None:
            return "None";
        case Pool::Voxel:
            return "Voxel";
    }
    // A key cast from a number outside the enumerators shows as that number: 7 gives "7".
    return std::to_string(static_cast<int32_t>(key));
}

void PoolManager::ExtendPool(Pool key, engine::PrefabRef value, int initialSize, int maxSize,
                             std::string containerName) {
    auto& pools = Registry();
    if (auto found = pools.find(key); found != pools.end()) {
        if (!found->second->Template() && value) found->second->SetTemplate(std::move(value));
        return;
    }
    // A container that went with an earlier scene reads as absent: the pool then sits at the root.
    engine::Transform* parent = _poolContainer ? &_poolContainer->transform() : nullptr;
    // The name is read before value is moved into the pool; a template's own name replaces the one
    // passed in.
    if (value) containerName = value->name();
    pools.emplace(key, std::make_unique<ObjectPool>(parent, std::move(containerName), std::move(value),
                                                    initialSize, maxSize));
}

void PoolManager::ResetPool(Pool key) {
    auto& pools = Registry();
    if (auto found = pools.find(key); found != pools.end()) found->second->Reset();
}

void PoolManager::DestroyPool(Pool key) {
    auto& pools = Registry();
    if (auto found = pools.find(key); found != pools.end()) {
        // Erasing frees the pool and invalidates found, so Destroy must come first.
        found->second->Destroy();
        pools.erase(found);
    }
}

}  // namespace Kelvo::ResourcePool
