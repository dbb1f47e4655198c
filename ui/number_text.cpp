/*
 * Numbers go through std::to_chars, which ignores the locale and adds no terminator, so each
 * result is cut at result.ptr.
 */
#include "ui/number_text.h"

#include <charconv>

namespace ui_text {

std::string FloatText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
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
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room.
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.assign(prefix);
    out.append(buffer, result.ptr);
}

}  // namespace ui_text
