// Engine-private storage of one tween, kept in a pool and reused. Not for game code: game code holds
// Tween and Sequence handles.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/math/quat.h"
#include "platform/math/vec.h"
#include "platform/tween/ease.h"
#include "platform/tween/loop_type.h"

namespace engine {

class Component;
class GameObject;
class Transform;

inline constexpr uint32_t kNoTween = std::numeric_limits<uint32_t>::max();

enum class TweenKind : uint8_t {
    Position,
    LocalPosition,
    Rotation,
    LocalRotation,
    LocalScale,
    Value,
    Shake,
    Sequence,
    Callback
};

// A tween or callback placed on a sequence's timeline.
struct SequenceEntry {
    uint32_t node = kNoTween;
    int64_t atUs = 0;
};

struct TweenNode {
    uint32_t generation = 0;
    bool inUse = false;    // the slot holds a tween (running, or ended and waiting to be recycled)
    bool killed = false;   // ended without completing
    bool done = false;     // ended by completing
    bool started = false;  // start values captured (at the end of the delay, not at creation)
    TweenKind kind = TweenKind::Value;
    uint32_t parent = kNoTween;  // the sequence holding it, if any
    int createdFrame = 0;        // first advanced in the frame after this one

    int64_t elapsedUs = 0;  // top level: time played since creation, delay included
    int64_t delayUs = 0;
    int64_t durationUs = 0;  // of one loop
    int loops = 1;           // -1: forever
    int64_t loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;

    // What it animates and what it dies with.
    Transform* transform = nullptr;
    const void* target = nullptr;  // identity for killing by target
    std::shared_ptr<const GameObject> owner;
    std::shared_ptr<const GameObject> linkObject;
    std::shared_ptr<const Component> linkComponent;

    Vec3 from{}, to{};
    Quat rotationFrom{}, rotationTo{};
    float valueFrom = 0.0f, valueTo = 0.0f;
    std::function<float()> getter;
    std::function<void(float)> setter;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;  // for a Callback entry: the callback itself

    // Position shake: offsets from the start position, the last one zero.
    Vec3 shakeStrength{};
    int shakeVibrato = 10;
    float shakeRandomness = 90.0f;
    bool shakeFadeOut = true;
    std::vector<Vec3> shakePoints;

    // Sequence timeline.
    std::vector<SequenceEntry> entries;

    bool alive() const { return inUse && !killed && !done; }
    int64_t totalUs() const { return loops < 0 ? std::numeric_limits<int64_t>::max() : durationUs * loops; }
};

}  // namespace engine
