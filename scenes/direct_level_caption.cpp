/*
 * Start formats the level's caption once; LateUpdate puts it back on listed texts that differ.
 */
#include "scenes/direct_level_caption.h"

namespace scenes {

void DirectLevelCaption::Start() {
    _caption = "LEVEL " + std::to_string(level);
}

void DirectLevelCaption::LateUpdate() {
    for (const auto& caption : captions)
        if (caption && caption->text != _caption) caption->text = _caption;
}

}  // namespace scenes
