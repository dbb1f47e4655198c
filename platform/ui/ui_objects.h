// Helpers for building user interface in code (scene builders, tests): a root canvas, and objects
// that carry a rectangle transform.
#pragma once

#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace engine {

// A root object with a canvas and its rectangle transform, fitted to the screen.
Ref<Canvas> CreateCanvas(std::string name = "Canvas");
// A child object of `parent` with a rectangle transform (centred anchors, 100 x 100).
Ref<RectTransform> CreateUiObject(std::string name, Transform& parent);

// A child object of `parent` with a rectangle transform and a component of type T.
template <class T>
Ref<T> CreateUiElement(std::string name, Transform& parent) {
    auto rt = CreateUiObject(std::move(name), parent);
    return rt->gameObject().AddComponent<T>();
}

}  // namespace engine
