/*
 * Puts a marker component on the objects of a tree and tells whether a given object carries a live
 * one.
 */
#include "replay/marks/presentation_only.h"

#include <typeinfo>

namespace replay {

bool PresentationOnly::On(const engine::GameObject& obj) {
    for (const auto& c : obj.components()) {
        const engine::Component& component = *c;
        if (typeid(component) == typeid(PresentationOnly)) return component.IsAlive();
    }
    return false;
}

void PresentationOnly::MarkTree(engine::GameObject& root) {
    // Testing first keeps a repeated call from adding a second marker.
    if (!On(root)) root.AddComponent<PresentationOnly>();
    for (engine::Transform* child : root.transform().children()) MarkTree(child->gameObject());
}

}  // namespace replay
