// A handle to a running tween. Cheap to copy, and safe to use after the tween has ended: it then
// reads as inactive and every call on it does nothing. Options are meant to be set right after
// creation (before the first frame plays it, and before it is placed in a sequence).
#pragma once

#include <cstdint>
#include <functional>

#include "platform/tween/ease.h"
#include "platform/tween/loop_type.h"
#include "platform/tween/tween_node.h"

namespace engine {

class Component;
class GameObject;

class Tween {
  public:
    Tween() = default;
    // Engine use: the handle of a pool slot.
    Tween(uint32_t index, uint32_t generation) : _index(index), _generation(generation) {}

    // True until the tween completes or is killed (or the sequence holding it ends).
    bool IsActive() const;
    // Stops the tween where it stands, or with `complete` jumps to its end (firing the callbacks it
    // passes and its completion) first. Does nothing on an inactive handle.
    void Kill(bool complete = false);

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // Number of plays (-1: forever; 0 counts as 1).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Identity used by Tweens::Kill(target); a transform tween's target is its transform.
    Tween& SetTarget(const void* target);
    // The tween also dies, silently, when this component or object is destroyed.
    Tween& SetLink(const Component& component);
    Tween& SetLink(const GameObject& object);
    // Called after every frame that moves the tween, the last one included.
    Tween& OnUpdate(std::function<void()> callback);
    // Called once when the tween reaches its end (not when it is killed without completing).
    Tween& OnComplete(std::function<void()> callback);

    bool operator==(const Tween& o) const = default;
    uint32_t index() const { return _index; }
    uint32_t generation() const { return _generation; }

  protected:
    // The pool node while the tween is still playing, else nullptr.
    TweenNode* Live() const;

    uint32_t _index = kNoTween;
    uint32_t _generation = 0;
};

}  // namespace engine
