// Every live instance of a kind, kept by the instances themselves (added when made, removed when
// gone, or destroyed), for engine passes that visit them all without searching the scene. Each instance keeps
// its slot in the member `Slot`; removal moves the last instance into the freed slot, so order is not kept.
// The list is never destroyed: instances held by other statics may outlive any static list.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

template <class T, std::size_t T::*Slot>
class InstanceList {
  public:
    static const std::vector<T*>& All() { return Items(); }
    static void Add(T& item) {
        item.*Slot = Items().size();
        Items().push_back(&item);
    }
    // Does nothing for an item already removed.
    static void Remove(T& item) {
        if (item.*Slot == kNone) return;
        auto& items = Items();
        T* last = items.back();
        items[item.*Slot] = last;
        last->*Slot = item.*Slot;
        items.pop_back();
        item.*Slot = kNone;
    }
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  private:
    static std::vector<T*>& Items() {
        static auto* items = new std::vector<T*>();
        return *items;
    }
};

}  // namespace engine
