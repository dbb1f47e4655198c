// A plain multicast event for the fish layer: listeners added and removed by calls, duplicates
// allowed, raised in order of addition. `Evt<>` carries nothing; `Evt<T>` and `Evt<T1, T2, T3>`
// carry values.
//
// The listener list is immutable and swapped as a whole on every change (compare-and-swap with
// retry), so a raise runs on the list as it was when the raise began: listeners added or removed
// during a raise take effect from the next one. Every event starts with one shared listener that
// does nothing, so an event is never empty.
#pragma once

#include <algorithm>
#include <atomic>
#include <iterator>
#include <memory>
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
        std::shared_ptr<const List> current = _action.load();
        std::shared_ptr<const List> next;
        do {
            auto grown = std::make_shared<List>(*current);
            grown->push_back(listener);
            next = std::move(grown);
        } while (!_action.compare_exchange_weak(current, next));
    }

    // Removes the last added occurrence of an equal listener; nothing when there is none.
    void RemoveListener(const Listener& listener) {
        std::shared_ptr<const List> current = _action.load();
        std::shared_ptr<const List> next;
        do {
            auto found = std::find(current->rbegin(), current->rend(), listener);
            if (found == current->rend()) return;
            auto shrunk = std::make_shared<List>(*current);
            shrunk->erase(shrunk->begin() + (std::distance(found, current->rend()) - 1));
            next = std::move(shrunk);
        } while (!_action.compare_exchange_weak(current, next));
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
        std::shared_ptr<const List> list = _action.load();
        for (const Listener& listener : *list) listener(args...);
    }

    std::atomic<std::shared_ptr<const List>> _action;
};
