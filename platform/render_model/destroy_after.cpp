#include "platform/render_model/destroy_after.h"

#include "platform/core/engine_internal.h"
#include "platform/core/objects.h"
#include "platform/render_model/effect_pool.h"

namespace engine {

void DestroyAfter::Awake() {
    if (seconds <= 0.0f) {
        Destroy(gameObject());
        return;
    }
    Restart();
}

void DestroyAfter::Restart() {
    _dueUs = Time::timeUs() + SecondsToUs(seconds);
}

void DestroyAfter::Update() {
    // Checked where a delayed Destroy would be: in the frame whose time reaches the due time.
    if (Time::timeUs() < _dueUs) return;
    if (_pool)
        _pool->Finished(gameObject());
    else
        Destroy(gameObject());
}

}  // namespace engine
