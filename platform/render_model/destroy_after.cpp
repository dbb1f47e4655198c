#include "platform/render_model/destroy_after.h"

#include "platform/core/objects.h"

namespace engine {

void DestroyAfter::Awake() {
    Destroy(gameObject(), seconds);
}

}  // namespace engine
