// A first-in-first-out queue on one growing buffer: once it has grown to its working size,
// pushing and popping never allocate (unlike std::deque, which allocates blocks as it moves).
#pragma once

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Kelvo::ResourcePool {

template <class T>
class RingQueue {
  public:
    size_t Count() const { return _count; }
    bool Empty() const { return _count == 0; }

    void Push(T value) {
        if (_count == _slots.size()) Grow();
        _slots[(_head + _count) % _slots.size()] = std::move(value);
        ++_count;
    }

    T Pop() {
        if (_count == 0) throw std::out_of_range("RingQueue::Pop: the queue is empty");
        T value = std::move(_slots[_head]);
        _slots[_head] = T{};
        _head = (_head + 1) % _slots.size();
        --_count;
        return value;
    }

    // The i-th oldest element.
    const T& operator[](size_t i) const { return _slots[(_head + i) % _slots.size()]; }

    void Clear() {
        for (T& slot : _slots) slot = T{};
        _head = 0;
        _count = 0;
    }

  private:
    void Grow() {
        std::vector<T> bigger(_slots.empty() ? 8 : _slots.size() * 2);
        for (size_t i = 0; i < _count; ++i) bigger[i] = std::move(_slots[(_head + i) % _slots.size()]);
        _slots = std::move(bigger);
        _head = 0;
    }

    std::vector<T> _slots;
    size_t _head = 0;
    size_t _count = 0;
};

}  // namespace Kelvo::ResourcePool
