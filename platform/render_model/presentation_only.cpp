/*
 * Finds the marker by scanning an object's components and adds it down a whole tree, skipping
 * objects that already carry one; a marker that is no longer alive does not count.
 */
#include "platform/render_model/presentation_only.h"

#include <typeinfo>

namespace engine {

bool PresentationOnly::On(const GameObject& obj) {
    for (const auto& c : obj.components()) {
        const Component& component = *c;
        if (typeid(component) == typeid(PresentationOnly)) return component.IsAlive();
    }
    return false;
}

void PresentationOnly::MarkTree(GameObject& root) {
    if (!On(root)) root.AddComponent<PresentationOnly>();
    for (Transform* child : root.transform().children()) MarkTree(child->gameObject());
}

}  // namespace engine
