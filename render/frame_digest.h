// A running 64-bit digest of what a frame sends to the GPU: two frames with the same digest draw the
// same picture, so the second need not be drawn. It reads whole 8-byte words where it can: a frame's
// inputs are some tens of kilobytes, digested in microseconds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace engine {

class FrameDigest {
  public:
    void Add(const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; bytes >= 8; bytes -= 8, p += 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            Mix(word);
        }
        if (bytes > 0) {
            uint64_t word = 0;
            std::memcpy(&word, p, bytes);
            Mix(word ^ (static_cast<uint64_t>(bytes) << 56));
        }
    }
    template <class T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        Add(&value, sizeof(T));
    }
    uint64_t value() const { return _state; }

  private:
    void Mix(uint64_t word) {
        // A multiply and a rotate per word: enough to tell frames apart, not a checksum against malice.
        _state = (_state ^ word) * 0x9E3779B97F4A7C15ull;
        _state ^= _state >> 29;
    }
    uint64_t _state = 0xCBF29CE484222325ull;
};

}  // namespace engine
