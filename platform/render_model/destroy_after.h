// Destroys its object a set time of game time after it wakes (effects that remove themselves). A copy
// of an effect kept by an EffectPool goes back to its pool at that time instead.
#pragma once

#include <cstdint>

#include "platform/core/component.h"

namespace engine {

class EffectPool;

class DestroyAfter : public Component {
  public:
    explicit DestroyAfter(float seconds = 1.0f) : seconds(seconds) {}
    float seconds;
    void Awake() override;
    void Update() override;

    // Engine use: the pool that takes the object back (nullptr: destroy it), and the clock started
    // again for a copy that a pool hands out once more.
    void ReturnTo(EffectPool* pool) { _pool = pool; }
    void Restart();

  private:
    int64_t _dueUs = 0;
    EffectPool* _pool = nullptr;
};

}  // namespace engine
