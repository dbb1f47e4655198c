// The live, enabled components of one kind, kept by the components themselves from OnEnable to
// OnDisable, so the renderer walks them without searching the scene. Order is not kept on removal.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class ActiveList {
  public:
    static const std::vector<T*>& All() { return Items(); }
    static void Add(T* item, size_t& slot) {
        slot = Items().size();
        Items().push_back(item);
    }
    static void Remove(size_t& slot) {
        auto& items = Items();
        if (slot >= items.size()) return;
        items[slot] = items.back();
        items[slot]->_activeSlot = slot;
        items.pop_back();
        slot = kNone;
    }
    static constexpr size_t kNone = static_cast<size_t>(-1);

  private:
    static std::vector<T*>& Items() {
        // Room from the start, so that enabling components during play does not grow the list.
        static std::vector<T*> items = [] {
            std::vector<T*> v;
            v.reserve(64);
            return v;
        }();
        return items;
    }
};

}  // namespace engine
