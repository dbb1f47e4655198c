// Numbers written the way the menus and their log lines show them: the shortest decimal text that
// reads back as the same float, so integral values show without a fraction ("2", "1.5").
#pragma once

#include <string>

#include "platform/math/vec.h"

namespace ui_text {

std::string FloatText(float value);
// "(x, y, z)" with each component as FloatText.
std::string VectorText(engine::Vec3 value);

}  // namespace ui_text
