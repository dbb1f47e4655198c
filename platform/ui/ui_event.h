// A list of listeners a widget calls when something happens (a click, a value change). Listeners run
// in the order they were added; one may add or remove listeners while the event is being invoked.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        _entries.push_back({++_nextId, std::make_shared<Listener>(std::move(listener)), false});
        return _nextId;
    }
    void RemoveListener(int id) {
        for (auto& e : _entries)
            if (e.id == id) e.removed = true;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : _entries) e.removed = true;
        Compact();
    }
    int listenerCount() const {
        return static_cast<int>(
            std::count_if(_entries.begin(), _entries.end(), [](auto& e) { return !e.removed; }));
    }

    // Listeners added during the call run in the same call; removed ones stop at once.
    void Invoke(Args... args) {
        ++_invoking;
        struct Done {
            UiEvent* self;
            ~Done() {
                --self->_invoking;
                self->Compact();
            }
        } done{this};
        for (size_t i = 0; i < _entries.size(); ++i) {
            if (_entries[i].removed) continue;
            // Held here: the list may grow (and move its entries) while the listener runs.
            std::shared_ptr<Listener> listener = _entries[i].listener;
            (*listener)(args...);
        }
    }

  private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> listener;
        bool removed;
    };
    // Removed entries are erased only when no call is walking the list (a listener may remove itself).
    void Compact() {
        if (_invoking > 0) return;
        _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](auto& e) { return e.removed; }),
                       _entries.end());
    }

    std::vector<Entry> _entries;
    int _nextId = 0;
    int _invoking = 0;
};

}  // namespace engine
