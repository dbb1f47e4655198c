// A handle to a tween sequence: a timeline of tweens and callbacks played as one tween. The timeline
// runs linearly (each tween keeps its own ease), so a callback inserted at 0.5 s fires 0.5 s in. Each
// tween takes its start value when the timeline reaches it. A sequence loops by restarting.
#pragma once

#include <functional>

#include "platform/tween/tween.h"

namespace engine {

class Sequence : public Tween {
  public:
    Sequence() = default;
    Sequence(uint32_t index, uint32_t generation) : Tween(index, generation) {}

    // At the current end of the timeline.
    Sequence& Append(const Tween& tween);
    // At `atSeconds` from the start of the timeline, beside whatever plays there.
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    Sequence& SetEase(Ease) = delete;
    Sequence& SetLoops(int loops) {
        Tween::SetLoops(loops, LoopType::Restart);
        return *this;
    }
    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetTarget(const void* target) {
        Tween::SetTarget(target);
        return *this;
    }
    Sequence& SetLink(const Component& component) {
        Tween::SetLink(component);
        return *this;
    }
    Sequence& SetLink(const GameObject& object) {
        Tween::SetLink(object);
        return *this;
    }
    Sequence& OnUpdate(std::function<void()> callback) {
        Tween::OnUpdate(std::move(callback));
        return *this;
    }
    Sequence& OnComplete(std::function<void()> callback) {
        Tween::OnComplete(std::move(callback));
        return *this;
    }

  private:
    void Place(const Tween& tween, float atSeconds, bool append);
    void PlaceCallback(std::function<void()> callback, float atSeconds, bool append);
};

}  // namespace engine
