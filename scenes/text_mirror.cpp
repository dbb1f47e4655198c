#include "scenes/text_mirror.h"

namespace scenes {

void TextMirror::Awake() {
    _target = GetComponent<engine::Text>();
}

void TextMirror::LateUpdate() {
    // Copies only on a change, into the text's own buffer: nothing is allocated in a steady frame.
    if (source && _target && _target->text != source->text) _target->text.assign(source->text);
}

}  // namespace scenes
