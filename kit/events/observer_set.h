// An ordered set of observers: each held at most once, kept in the order of first addition. A
// silenced observer (a listener whose owner has gone) stays in the set (counted, found, never
// added twice) but dispatches pass it by.
#pragma once

#include <algorithm>
#include <vector>

namespace Kelvo::Events {

template <class Observer>
class ObserverSet {
  public:
    // False when an equal observer is already present.
    bool Add(const Observer& observer) {
        if (Contains(observer)) return false;
        _items.push_back(observer);
        return true;
    }
    // False when no equal observer is present.
    bool Remove(const Observer& observer) {
        auto it = std::find(_items.begin(), _items.end(), observer);
        if (it == _items.end()) return false;
        _items.erase(it);
        return true;
    }
    // Calls f with each observer that is not silenced, in order.
    template <class F>
    void ForEachAudible(F&& f) const {
        for (const Observer& observer : _items)
            if (!observer.Silenced()) f(observer);
    }
    bool Contains(const Observer& observer) const {
        return std::find(_items.begin(), _items.end(), observer) != _items.end();
    }

    bool Empty() const { return _items.empty(); }
    size_t Count() const { return _items.size(); }
    const Observer& Front() const { return _items.front(); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

  private:
    std::vector<Observer> _items;
};

}  // namespace Kelvo::Events
