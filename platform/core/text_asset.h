// A text data asset: a named block of text that scenes hand to components (for example a list of
// names, one per line). The text is kept exactly as read, line ends included.
#pragma once

#include <string>

namespace engine {

struct TextAsset {
    std::string name;
    std::string text;
};

}  // namespace engine
