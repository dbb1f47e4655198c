#include "platform/render_model/presentation_only.h"

namespace engine {

void PresentationOnly::MarkTree(GameObject& root) {
    if (!On(root)) root.AddComponent<PresentationOnly>();
    for (Transform* child : root.transform().children()) MarkTree(child->gameObject());
}

}  // namespace engine
