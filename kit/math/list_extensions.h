// Operations on lists (std::vector and other indexable lists with push_back/pop_back).
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "kit/math/vector2_extensions.h"
#include "kit/math/vector3_extensions.h"
#include "platform/random/random.h"

// In-place shuffling, access to the end of a list, and conversion between plan points and world
// points. The end operations share one emptiness check, and the conversions build new lists and
// leave their input untouched.
struct ListExtensions {
    // Forward shuffle over a shrinking tail: position i swaps with a draw from [i, count).
    template <class List>
    static void Shuffle(List& list) {
        int count = static_cast<int>(list.size());
        // With 4 elements i runs from 0 to 2, since the last position could only swap with itself.
        // An empty list gives a bound of -1 and no pass, which relies on count being signed.
        for (int i = 0; i < count - 1; ++i) {
            int j = engine::Random::Range(i, count);
            using std::swap;
            swap(list[i], list[j]);
        }
    }

    // The three below throw std::out_of_range on an empty list.
    template <class List>
    static void RemoveLast(List& list) {
        RequireElement(list.size(), "RemoveLast");
        list.pop_back();
    }
    template <class List>
    static auto GetAndRemoveLast(List& list) {
        RequireElement(list.size(), "GetAndRemoveLast");
        // Moved out before pop_back destroys the element, and returned by value.
        auto last = std::move(list.back());
        list.pop_back();
        return last;
    }
    template <class List>
    static auto& Last(List& list) {
        RequireElement(list.size(), "Last");
        // A reference into the list: for a std::vector it dangles once this element is removed or
        // the storage is reallocated.
        return list.back();
    }

    static std::vector<engine::Vec3> ConvertToVector3(const std::vector<engine::Vec2>& list) {
        std::vector<engine::Vec3> result;
        result.reserve(list.size());
        for (engine::Vec2 v : list) result.push_back(Vector2Extensions::XZ(v));
        return result;
    }
    static std::vector<engine::Vec2> ConvertToVector2(const std::vector<engine::Vec3>& list) {
        std::vector<engine::Vec2> result;
        result.reserve(list.size());
        // The height is lost: (3, 7, 5) becomes (3, 5), which ConvertToVector3 turns into (3, 0,
        // 5).
        for (engine::Vec3 v : list) result.push_back(Vector3Extensions::XZ(v));
        return result;
    }

  private:
    // Needed because back and pop_back on an empty std::vector are undefined behaviour.
    static void RequireElement(size_t count, const char* operation) {
        if (count == 0) throw std::out_of_range(std::string(operation) + ": the list is empty");
    }
};
