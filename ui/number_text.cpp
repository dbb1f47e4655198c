/*
 * Turns floats, vectors and whole numbers into text for the UI.
 */
#include "ui/number_text.h"

#include <charconv>

#include "platform/text/shortest_float.h"

namespace ui_text {

std::string FloatText(float value) {
    return engine::ShortestText(value);
}

std::string VectorText(engine::Vec3 value) {
    std::string text = "(";
    text += FloatText(value.x);
    text += ", ";
    text += FloatText(value.y);
    text += ", ";
    text += FloatText(value.z);
    text += ")";
    return text;
}

void WriteNumber(std::string& out, std::string_view prefix, int32_t value) {
    // Sixteen characters hold any int32_t, since the longest, -2147483648, takes eleven; the
    // conversion cannot run out of room.
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.assign(prefix);
    out.append(buffer, result.ptr);
}

}  // namespace ui_text
