// Numbers written the way the menus and their log lines show them: the shortest decimal text that
// reads back as the same float, so integral values show without a fraction ("2", "1.5").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math/vec.h"

namespace ui_text {

std::string FloatText(float value);
// "(x, y, z)" with each component as FloatText.
std::string VectorText(engine::Vec3 value);
// Writes `prefix` and then `value` into `out`, reusing its storage (short texts never allocate).
void WriteNumber(std::string& out, std::string_view prefix, int32_t value);

}  // namespace ui_text
