// The shortest float text is written the same everywhere, and on the desktop exactly as the standard
// library's std::to_chars writes it: the web build, which has no floating-point to_chars, then draws
// every number as the desktop does.
#include "platform/text/shortest_float.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

using engine::ShortestText;
using engine::WriteShortest;

namespace {

std::string StandardText(float value) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

}  // namespace

TEST(ShortestFloat, WritesWhatTheMenusShow) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {9970.0f, "9970"},          // the rank ladder's count: not "9.97e+03"
        {10000.0f, "10000"},        // a tie in length goes to the fixed form
        {100000.0f, "1e+05"},       // the scientific form where it is shorter
        {33555512.0f, "33555512"},  // whole numbers exactly, not their shortest digits padded
        {0.1f, "0.1"},
        {1.5f, "1.5"},
        {2.0f, "2"},
        {0.0001f, "1e-04"},
        {0.001f, "0.001"},
        {-0.48f, "-0.48"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortestText(c.value), c.text);
        EXPECT_EQ(StandardText(c.value), c.text);
    }
}

// A spread of bit patterns over every exponent and sign, NaNs included.
TEST(ShortestFloat, MatchesTheStandardLibraryAcrossTheFloats) {
    int differing = 0;
    for (uint64_t b = 0; b < (uint64_t{1} << 32); b += 65521) {
        const auto bits = static_cast<uint32_t>(b);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        char text[engine::kShortestFloatChars];
        const std::string ours(text, WriteShortest(text, text + sizeof text, value));
        if (ours != StandardText(value) && ++differing <= 5)
            ADD_FAILURE() << std::hex << bits << ": " << ours << " where the desktop writes "
                          << StandardText(value);
    }
    EXPECT_EQ(differing, 0);
}

TEST(ShortestFloat, WritesNothingWhereTheRoomIsTooShort) {
    char text[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(WriteShortest(text, text + 3, 1.25f), text);
    EXPECT_EQ(std::string(text, 4), "xxxx");
    EXPECT_EQ(WriteShortest(text, text + 4, 1.25f), text + 4);  // fits exactly
    EXPECT_EQ(std::string(text, 4), "1.25");
}
