/*
 * Forwards calls on a tween handle to the pooled node it names. Each call first resolves the
 * handle through Live(), so a default or ended one changes nothing. Delay and loops have to be set
 * before the tween joins a sequence, whose length is computed from them at that moment.
 */
#include "platform/tween/tween.h"

#include <cmath>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween_runner.h"

namespace engine {

TweenNode* Tween::Live() const {
    auto& runner = TweenRunner::Instance();
    return runner.IsRunning(_index, _generation) ? &runner.Node(_index) : nullptr;
}

bool Tween::IsActive() const {
    return Live() != nullptr;
}

void Tween::Kill(bool complete) {
    if (Live()) TweenRunner::Instance().Kill(_index, complete);
}

Tween& Tween::SetEase(Ease ease) {
    // A shake goes through EaseValue like the rest, so its ease has to stay Linear for its points
    // to be evenly spaced in time.
    if (auto* n = Live(); n && n->kind != TweenKind::Sequence && n->kind != TweenKind::Shake) n->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* n = Live()) n->delayUs = seconds > 0.0f ? std::llround(static_cast<double>(seconds) * 1e6) : 0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* n = Live()) {
        n->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        n->loopType = type;
    }
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (auto* n = Live()) n->target = target;
    return *this;
}

Tween& Tween::SetLink(const Component& component) {
    // The node shares ownership, so it can still ask IsAlive() after the game has let go of the
    // component.
    if (auto* n = Live()) n->linkComponent = component.weak_from_this().lock();
    return *this;
}

Tween& Tween::SetLink(const GameObject& object) {
    if (auto* n = Live()) n->linkObject = object.weak_from_this().lock();
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto* n = Live()) n->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* n = Live()) n->onComplete = std::move(callback);
    return *this;
}

}  // namespace engine
