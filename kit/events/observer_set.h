// An ordered set of observers: each held at most once, kept in the order of first addition. An
// observer can be muted: it stays in the set (counted, found, never added twice) but dispatches
// pass it by, for a handler whose object has gone and whose calls could change nothing.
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
        _muted.push_back(false);
        return true;
    }
    // False when no equal observer is present.
    bool Remove(const Observer& observer) {
        auto it = std::find(_items.begin(), _items.end(), observer);
        if (it == _items.end()) return false;
        _muted.erase(_muted.begin() + (it - _items.begin()));
        _items.erase(it);
        return true;
    }
    // Mutes every observer bound to `target`.
    void MuteTarget(const void* target) {
        for (size_t i = 0; i < _items.size(); ++i)
            if (_items[i].Target() == target) _muted[i] = true;
    }
    // Calls f with each observer that is not muted, in order.
    template <class F>
    void ForEachAudible(F&& f) const {
        for (size_t i = 0; i < _items.size(); ++i)
            if (!_muted[i]) f(_items[i]);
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
    std::vector<bool> _muted;  // beside _items, index for index
};

}  // namespace Kelvo::Events
