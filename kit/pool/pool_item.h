// What a pool can hold: scene objects themselves (engine::GameObject) or one component type of
// them. Activating, parenting and destroying an item act on its scene object.
#pragma once

#include <string>
#include <type_traits>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace Kelvo::ResourcePool {

template <class T>
concept Poolable = std::is_same_v<T, engine::GameObject> || std::is_base_of_v<engine::Component, T>;

template <Poolable T>
struct PoolItem {
    // The item's scene object; throws engine::MissingReferenceError for an absent item.
    static engine::GameObject& ObjectOf(const engine::Ref<T>& item) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return *item;
        } else {
            return item->gameObject();
        }
    }

    // The item that a scene object stands for: the object itself, or its first component of type T
    // (absent when it has none).
    static engine::Ref<T> FromObject(const engine::Ref<engine::GameObject>& object) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return object;
        } else {
            return object->GetComponent<T>();
        }
    }

    static std::string TypeName() { return engine::DemangledTypeName(typeid(T)); }
};

}  // namespace Kelvo::ResourcePool
