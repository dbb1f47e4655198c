// Operations on arrays (std::array, C arrays, std::vector, std::span: anything sized and indexable).
#pragma once

#include <iterator>
#include <ranges>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/random/random.h"

struct ArrayExtensions {
    // The element at clamp(index, 0, length - 1); the element type's default for an empty array.
    template <class Array>
    static auto GetAtIndexClamped(const Array& array, int index) {
        using T = std::ranges::range_value_t<const Array>;
        int length = static_cast<int>(std::ranges::size(array));
        if (length == 0) return T{};
        int i = index < 0 ? 0 : (index > length - 1 ? length - 1 : index);
        return T(std::ranges::begin(array)[i]);
    }

    // The element at index mod length, the remainder taking the sign of index; the default for an
    // empty array. A negative index with a non-zero remainder throws std::out_of_range.
    template <class Array>
    static auto GetAtIndexWrapped(const Array& array, int index) {
        using T = std::ranges::range_value_t<const Array>;
        int length = static_cast<int>(std::ranges::size(array));
        if (length == 0) return T{};
        int i = index % length;
        if (i < 0) {
            throw std::out_of_range("GetAtIndexWrapped: index " + std::to_string(index) + " wraps to " +
                                    std::to_string(i));
        }
        return T(std::ranges::begin(array)[i]);
    }

    // Every position i swaps with a draw from the whole array, [0, length).
    template <class Array>
    static Array& Shuffle(Array& array) {
        int length = static_cast<int>(std::ranges::size(array));
        auto data = std::ranges::begin(array);
        for (int i = 0; i < length; ++i) {
            int j = engine::Random::Range(0, length);
            using std::swap;
            swap(data[j], data[i]);
        }
        return array;
    }
};
