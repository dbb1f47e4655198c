/*
 * Creates the game object first and then adds its components, the RectTransform going on before a
 * canvas joins it.
 */
#include "platform/ui/ui_objects.h"

namespace engine {

Ref<Canvas> CreateCanvas(std::string name) {
    auto obj = GameObject::Create(std::move(name));
    obj->AddComponent<RectTransform>();
    return obj->AddComponent<Canvas>();
}

Ref<RectTransform> CreateUiObject(std::string name, Transform& parent) {
    auto obj = GameObject::Create(std::move(name), &parent);
    return obj->AddComponent<RectTransform>();
}

}  // namespace engine
