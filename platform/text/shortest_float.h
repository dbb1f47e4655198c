// The shortest decimal text that reads back as the same float, written the way the standard
// library's std::to_chars(first, last, value) writes it: the digits of the shortest round trip, in
// fixed or in scientific notation, whichever is shorter (fixed on a tie): "2", "1.5", "0.1", "9970",
// "1e+05", "1e-05". The digits come from fmt, so every platform writes the same text; the web
// build's standard library has no floating-point to_chars.
#pragma once

#include <string>

namespace engine {

// Longest text WriteShortest can write ("-1.17549435e-38").
inline constexpr int kShortestFloatChars = 16;

// Writes the text into [first, last) and returns its end; writes nothing and returns first when
// the room is shorter than the text.
char* WriteShortest(char* first, char* last, float value);
std::string ShortestText(float value);

}  // namespace engine
