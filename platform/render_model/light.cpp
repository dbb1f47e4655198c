/*
 * Picks the first living light from the enabled list.
 */
#include "platform/render_model/light.h"

namespace engine {

Ref<Light> Light::main() {
    for (Light* l : All())
        if (l->IsAlive()) return l->Self<Light>();
    return {};
}

}  // namespace engine
