// The last answer of a costly pure function, kept for a caller that asks it every frame with an
// input that mostly stays the same (a steady spin, a straight stretch of path, a camera that holds
// its heading). Inputs are compared bit for bit, so the answer is exactly what the function gives:
// +0 and -0 can lead to differently signed results and are told apart, and a NaN is still a NaN.
// The input is a plain value without padding (floats, vectors of floats).
#pragma once

#include <cstring>
#include <type_traits>

namespace engine {

template <class In, class Out>
class LastResult {
    static_assert(std::is_trivially_copyable_v<In>);

  public:
    template <class F>
    const Out& Get(const In& input, F&& compute) {
        if (!_known || std::memcmp(&input, &_input, sizeof(In)) != 0) {
            _output = compute(input);
            std::memcpy(&_input, &input, sizeof(In));
            _known = true;
        }
        return _output;
    }

  private:
    In _input{};
    Out _output{};
    bool _known = false;
};

}  // namespace engine
