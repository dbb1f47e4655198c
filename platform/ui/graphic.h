// Base of the drawn elements (images, texts): a colour, and whether the element catches the pointer.
#pragma once

#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/ui/rect_transform.h"

namespace engine {

class Graphic : public Component {
  public:
    Rgba color = Rgba::White();
    // Hit by the pointer (a transparent colour still catches it, as a hit area should).
    bool raycastTarget = true;

    Ref<RectTransform> rectTransform() const { return GetComponent<RectTransform>(); }
};

}  // namespace engine
