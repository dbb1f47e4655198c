// A plain multicast event for the fish layer: listeners added and removed by calls, duplicates
// allowed, raised in order of addition. `Evt<>` carries nothing; `Evt<T>` and `Evt<T1, T2, T3>`
// carry values.
//
// The listener list is immutable and swapped as a whole on every change, under a lock held only
// for the swap, so adding and removing are safe from any thread and a raise runs on the list as it
// was when the raise began: listeners added or removed during a raise take effect from the next one.
// Every event starts with one shared listener that does nothing, so an event is never empty.
#pragma once

#include <algorithm>
#include <iterator>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "kit/events/delegate.h"

template <class... Args>
class Evt {
  public:
    using Listener = Kelvo::Events::Delegate<void(Args...)>;

    Evt() : _action(InitialList()) {}
    Evt(const Evt&) = delete;
    Evt& operator=(const Evt&) = delete;

    void AddListener(const Listener& listener) {
        std::lock_guard lock(_swap);
        auto grown = std::make_shared<List>(*_action);
        grown->push_back(listener);
        _action = std::move(grown);
    }

    // Removes the last added occurrence of an equal listener; nothing when there is none.
    void RemoveListener(const Listener& listener) {
        std::lock_guard lock(_swap);
        auto found = std::find(_action->rbegin(), _action->rend(), listener);
        if (found == _action->rend()) return;
        auto shrunk = std::make_shared<List>(*_action);
        shrunk->erase(shrunk->begin() + (std::distance(found, _action->rend()) - 1));
        _action = std::move(shrunk);
    }

    void Invoke() requires(sizeof...(Args) == 0) { Raise(); }

    void Inovoke(Args... args) requires(sizeof...(Args) > 0) { Raise(args...); }

  private:
    using List = std::vector<Listener>;

    static void Nothing(Args...) {}

    // The no-op listener, one per event type, created with the first event of that type.
    static const std::shared_ptr<const List>& InitialList() {
        static const std::shared_ptr<const List> list = std::make_shared<const List>(1, Listener(&Nothing));
        return list;
    }

    // An error thrown by a listener ends the raise and reaches the raiser.
    void Raise(const Args&... args) {
        const std::shared_ptr<const List> list = Current();
        for (const Listener& listener : *list) listener(args...);
    }

    std::shared_ptr<const List> Current() const {
        std::lock_guard lock(_swap);
        return _action;
    }

    std::shared_ptr<const List> _action;
    mutable std::mutex _swap;
};
