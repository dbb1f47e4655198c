/*
 * Plays tweens kept in a pool of reusable slots. The frame hook calls Update, which adds the
 * frame's microseconds to live top-level tweens and hands the total to Goto. Goto waits out the
 * delay, captures start values once, splits the time into a loop and a position within it, and
 * passes both to SetAt. SetAt writes an eased value through Apply or, for a sequence, calls Goto
 * on the children with times relative to their places. Callbacks can kill or create tweens at many
 * of these steps, so liveness is tested again after them, and ended slots are recycled only by
 * Compact, once `_depth` is back to zero.
 */
#include "platform/tween/tween_runner.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/portable_math/portable_math.h"
#include "platform/random/random.h"

namespace engine {

namespace {

// Interpolation that lands exactly on the end value at e = 1 (a + (b - a) can miss b by an ulp).
float Mix(float a, float b, float e) {
    return e == 1.0f ? b : a + (b - a) * e;
}
Vec3 Mix(Vec3 a, Vec3 b, float e) {
    return e == 1.0f ? b : a + (b - a) * e;
}

// Shortest-way spherical interpolation without clamping t, so overshooting eases still turn.
Quat Turn(Quat a, Quat b, float t) {
    // Returns b before any sign flip or rounding, so a finished turn equals its target exactly.
    if (t == 1.0f) return b;
    float d = Dot(a, b);
    // q and -q are the same rotation; a negative dot product means -b is nearer, and blending
    // towards it takes the shorter arc.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Near-parallel inputs make sin(theta) almost zero, and the divisions below would blow up. The
    // threshold is an angle of about 1.8 degrees between the quaternions, where a straight blend
    // is close enough.
    if (d > 0.9995f)
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .Normalized();
    const float theta = portable::Acos(d);
    const float s = portable::Sin(theta);
    // The weights are 1 and 0 at t = 0. At t = 1.1 the first turns negative and the result swings
    // past b.
    const float wa = portable::Sin((1.0f - t) * theta) / s;
    const float wb = portable::Sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

// A uniform height and a uniform angle around the axis give directions spread evenly over the
// sphere. The max keeps rounding from handing sqrt a negative number.
Vec3 RandomDirection() {
    const float z = Random::Range(-1.0f, 1.0f);
    const float a = Random::Range(0.0f, 2.0f * mathf::kPi);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * portable::Cos(a), r * portable::Sin(a), z};
}

// The direction of the next impulse: back the other way, turned by up to `randomness` degrees.
Vec3 NextDirection(Vec3 dir, float randomness) {
    Vec3 back = -dir;
    Vec3 axis = Cross(back, RandomDirection()).Normalized();
    // The cross product vanishes when the random direction is parallel to `back`. Up replaces it
    // then, and Right serves when `back` is itself vertical.
    if (axis.SqrMagnitude() == 0.0f) axis = Cross(back, Vec3::Up()).Normalized();
    if (axis.SqrMagnitude() == 0.0f) axis = Vec3::Right();
    return Quat::AngleAxis(Random::Range(-randomness, randomness), axis) * back;
}

// Impulses per second of duration (at least one), each fading when asked, then back to rest.
void BuildShake(TweenNode& n) {
    // At 10 impulses per second, 0.25 s gives 2.5, rounded to 3. A zero duration or vibrato still
    // gives one.
    const float seconds = static_cast<float>(static_cast<double>(n.durationUs) / 1e6);
    const int impulses =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(n.shakeVibrato) * seconds)));
    n.shakePoints.clear();
    Vec3 dir = RandomDirection();
    for (int i = 0; i < impulses; ++i) {
        // Five impulses fade as 1, 0.8, 0.6, 0.4, 0.2: the last is still visible, and the zero
        // point added after the loop brings the motion to rest.
        const float fade =
            n.shakeFadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(impulses) : 1.0f;
        n.shakePoints.push_back(Scale(n.shakeStrength, dir) * fade);
        dir = NextDirection(dir, n.shakeRandomness);
    }
    n.shakePoints.push_back(Vec3{});
}

// Walks the points as a polyline starting from zero. With 4 points and linear = 0.6, s is 2.4, so
// the offset lies 40% of the way from point 1 to point 2.
Vec3 ShakeOffset(const TweenNode& n, float linear) {
    const int segments = static_cast<int>(n.shakePoints.size());
    if (linear >= 1.0f || segments == 0) return Vec3{};
    const float s = linear * static_cast<float>(segments);
    // Just below linear = 1 the product can round up to `segments`; the min keeps the index inside
    // the vector.
    const int i = std::min(static_cast<int>(s), segments - 1);
    const Vec3 prev = i == 0 ? Vec3{} : n.shakePoints[i - 1];
    return LerpUnclamped(prev, n.shakePoints[i], s - static_cast<float>(i));
}

// Whole microseconds let elapsed time add up without float drift: a frame of 1/60 s counts as
// 16667.
int64_t FrameDeltaUs() {
    return std::llround(static_cast<double>(Time::deltaTime()) * 1e6);
}

}  // namespace

TweenRunner& TweenRunner::Instance() {
    static TweenRunner runner;
    return runner;
}

// Called from Create, so the hooks and the stock of slots appear with the first tween. The lambdas
// capture nothing and reach the runner through Instance.
void TweenRunner::EnsureHooked() {
    if (_hooked) return;
    _hooked = true;
    Stock();
    Engine::SetHook(EngineHook::Tweens, [] { Instance().Update(FrameDeltaUs()); });
    Engine::SetHook(EngineHook::ClearTweens, [] { Instance().Clear(); });
}

// Takes the last free slot or grows the pool. Nodes sit behind unique_ptr, so growth moves only
// the pointers, and a TweenNode& held by a caller stays valid when a callback creates more tweens.
uint32_t TweenRunner::Create(TweenKind kind) {
    EnsureHooked();
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_nodes.size());
        _nodes.push_back(MakeNode());
    }
    TweenNode& n = Node(index);
    n.inUse = true;
    n.kind = kind;
    n.createdFrame = Time::frameCount();
    // A sequence's own timeline is linear so that inserted times are exact; a shake ignores the ease.
    if (kind == TweenKind::Sequence || kind == TweenKind::Callback || kind == TweenKind::Shake)
        n.ease = Ease::Linear;
    // Every new node is listed here, even one soon placed in a sequence; Compact drops it from the
    // list later.
    _active.push_back(index);
    return index;
}

TweenNode* TweenRunner::Find(uint32_t index, uint32_t generation) {
    if (index >= _nodes.size()) return nullptr;
    TweenNode& n = Node(index);
    // A handle of generation 3 stops matching once Release has moved the slot to 4.
    return n.inUse && n.generation == generation ? &n : nullptr;
}

bool TweenRunner::IsRunning(uint32_t index, uint32_t generation) {
    // Climbs from the tween to its outermost sequence; one ended ancestor is enough for false,
    // even if the tween itself has not ended.
    for (TweenNode* n = Find(index, generation); n; n = n->parent == kNoTween ? nullptr : &Node(n->parent)) {
        if (!n->alive()) return false;
        if (n->parent == kNoTween) return true;
    }
    return false;
}

void TweenRunner::Place(uint32_t sequence, uint32_t child, int64_t atUs, bool append) {
    TweenNode& s = Node(sequence);
    TweenNode& c = Node(child);
    if (s.kind != TweenKind::Sequence) throw std::logic_error("Tweens can be placed in a sequence only");
    // Ended nodes are ignored quietly, while the misuses tested around this line throw.
    if (!s.alive() || !c.alive()) return;
    if (sequence == child) throw std::logic_error("A sequence cannot be placed inside itself");
    if (c.parent != kNoTween) throw std::logic_error("A tween can be placed in one sequence only");
    if (c.started || c.elapsedUs > 0)
        throw std::logic_error("A tween that has started playing cannot be placed in a sequence");
    // An endless child has a total of the largest int64, which would overflow the sum for the
    // sequence's length.
    if (c.loops < 0) throw std::logic_error("A tween that loops forever cannot be placed in a sequence");
    if (append) atUs = s.durationUs;
    atUs = std::max<int64_t>(0, atUs);
    c.parent = sequence;
    s.entries.push_back({child, atUs});
    // Appending to a 500000 us sequence a child with a 100000 delay and two loops of 300000 gives
    // 1200000. A child inserted earlier lengthens the sequence only if it reaches past the end.
    s.durationUs = std::max(s.durationUs, atUs + c.delayUs + c.totalUs());
}

void TweenRunner::AppendInterval(uint32_t sequence, int64_t us) {
    TweenNode& s = Node(sequence);
    // No entry is stored: the gap exists only because the next append starts at the longer
    // duration.
    if (s.alive()) s.durationUs += std::max<int64_t>(0, us);
}

template <class F>
bool TweenRunner::Call(TweenNode& n, const char* what, F&& f) {
    // Catching here keeps one failing callback from stopping the other tweens of the frame.
    // Callers look at alive() afterwards to notice the kill.
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("Tween ") + what + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("Tween ") + what + ": unknown error");
    }
    // OnComplete runs with `done` already set, so its failure leaves the tween completed, and
    // Rearm can still replay it.
    if (!n.done) n.killed = true;
    return false;
}

void TweenRunner::Capture(TweenNode& n) {
    switch (n.kind) {
        case TweenKind::Position:
            n.from = n.transform->position();
            break;
        case TweenKind::LocalPosition:
            n.from = n.transform->localPosition();
            break;
        case TweenKind::Rotation:
            n.rotationFrom = n.transform->rotation();
            break;
        case TweenKind::LocalRotation:
            n.rotationFrom = n.transform->localRotation();
            break;
        case TweenKind::LocalScale:
            n.from = n.transform->localScale();
            break;
        case TweenKind::Value:
            Call(n, "getter", [&] { n.valueFrom = n.getter(); });
            break;
        case TweenKind::Shake:
            n.from = n.transform->localPosition();
            BuildShake(n);
            break;
        case TweenKind::Sequence:
        case TweenKind::Callback:
            break;
    }
}

// Some eases leave the 0 to 1 range; `e` is passed on unclamped so that Mix and Turn can
// overshoot.
void TweenRunner::Apply(TweenNode& n, float linear) {
    const float e = EaseValue(n.ease, linear);
    switch (n.kind) {
        case TweenKind::Position:
            n.transform->SetPosition(Mix(n.from, n.to, e));
            break;
        case TweenKind::LocalPosition:
            n.transform->SetLocalPosition(Mix(n.from, n.to, e));
            break;
        case TweenKind::Rotation:
            n.transform->SetRotation(Turn(n.rotationFrom, n.rotationTo, e));
            break;
        case TweenKind::LocalRotation:
            n.transform->SetLocalRotation(Turn(n.rotationFrom, n.rotationTo, e));
            break;
        case TweenKind::LocalScale:
            n.transform->SetLocalScale(Mix(n.from, n.to, e));
            break;
        case TweenKind::Value:
            Call(n, "setter", [&] { n.setter(Mix(n.valueFrom, n.valueTo, e)); });
            break;
        case TweenKind::Shake:
            n.transform->SetLocalPosition(n.from + ShakeOffset(n, e));
            break;
        // A callback node has no value to write; it acts through onComplete when Goto completes
        // it.
        case TweenKind::Sequence:
        case TweenKind::Callback:
            break;
    }
}

void TweenRunner::SetAt(TweenNode& n, int64_t loop, int64_t inLoopUs) {
    if (n.kind != TweenKind::Sequence) {
        float linear =
            n.durationUs > 0 ? static_cast<float>(static_cast<double>(inLoopUs) / n.durationUs) : 1.0f;
        // Odd loops run backwards. A two-loop Yoyo therefore ends in loop 1 with linear = 1 - 1 =
        // 0, back at its start value.
        if (n.loopType == LoopType::Yoyo && (loop & 1)) linear = 1.0f - linear;
        Apply(n, linear);
        return;
    }
    // Index loop over copies: a callback may add entries to this very sequence.
    for (size_t i = 0; i < n.entries.size(); ++i) {
        const SequenceEntry e = n.entries[i];
        TweenNode& c = Node(e.node);
        // Children that ended earlier in this loop are passed over until Rearm revives them.
        // Entries are visited in the order they were placed, not by time, even when one frame
        // passes several.
        if (!c.alive() || inLoopUs < e.atUs) continue;
        // With the sequence at 700000 and the entry at 500000, the child is sent to 200000.
        Goto(c, inLoopUs - e.atUs);
        if (!n.alive()) return;
    }
}

// Killed nodes stay out of later loops. `started` is left set, so a replay begins from the values
// captured the first time.
void TweenRunner::Rearm(TweenNode& n) {
    if (n.killed) return;
    n.done = false;
    n.loopsDone = 0;
    for (const SequenceEntry& e : n.entries) Rearm(Node(e.node));
}

void TweenRunner::EndSequenceLoop(TweenNode& n) {
    // Plays the loop to its end before rearming, so callbacks that a long frame jumped over still
    // run in the loop they belong to.
    SetAt(n, n.loopsDone, n.durationUs);
    if (!n.alive()) return;
    for (const SequenceEntry& e : n.entries) Rearm(Node(e.node));
    ++n.loopsDone;
}

void TweenRunner::Complete(TweenNode& n) {
    // Set before the callback, so a Kill from inside it finds the tween already ended and does
    // nothing.
    n.done = true;
    if (n.onComplete) Call(n, "OnComplete", n.onComplete);
}

bool TweenRunner::Goto(TweenNode& n, int64_t t) {
    if (!n.alive()) return true;
    if (t < n.delayUs) return false;
    if (!n.started) {
        n.started = true;
        Capture(n);
        if (!n.alive()) return true;
    }
    const int64_t local = t - n.delayUs;
    const bool sequence = n.kind == TweenKind::Sequence;
    // An endless tween has the largest int64 as its total and so goes on to the looping part
    // below.
    if (local >= n.totalUs()) {
        // With loops = 3, `last` is 2: a sequence closes loops 0 and 1 with EndSequenceLoop, while
        // the final one goes through SetAt and its children are not rearmed.
        const int64_t last = std::max(0, n.loops - 1);
        while (sequence && n.loopsDone < last && n.alive()) EndSequenceLoop(n);
        if (!n.alive()) return true;
        n.loopsDone = last;
        SetAt(n, last, n.durationUs);
        if (!n.alive()) return true;
        if (n.onUpdate) Call(n, "OnUpdate", n.onUpdate);
        if (!n.alive()) return true;
        Complete(n);
        return true;
    }
    // Not finished, so the loop has a length.
    const int64_t loop = local / n.durationUs;
    while (sequence && n.loopsDone < loop && n.alive()) EndSequenceLoop(n);
    if (!n.alive()) return true;
    n.loopsDone = loop;
    // With a 400000 us loop and local = 1000000, this is loop 2 at 200000. Plain tweens jump
    // straight there; sequences have played out the loops between.
    SetAt(n, loop, local % n.durationUs);
    if (n.alive() && n.onUpdate) Call(n, "OnUpdate", n.onUpdate);
    return !n.alive();
}

bool TweenRunner::TargetsAlive(const TweenNode& n) const {
    if (n.owner && !n.owner->IsAlive()) return false;
    if (n.linkObject && !n.linkObject->IsAlive()) return false;
    if (n.linkComponent && !n.linkComponent->IsAlive()) return false;
    // A sequence animates its tweens' targets together: it goes when any of them goes.
    for (const SequenceEntry& e : n.entries) {
        const TweenNode& c = *_nodes[e.node];
        // A killed child no longer counts, but a completed one does: losing its target still ends
        // the sequence.
        if (!c.killed && !TargetsAlive(c)) return false;
    }
    return true;
}

void TweenRunner::Kill(uint32_t index, bool complete) {
    TweenNode& n = Node(index);
    if (!n.alive()) return;
    if (complete && TargetsAlive(n)) {
        // Holds back recycling while callbacks run, so `n` is still this tween when Goto returns.
        ++_depth;
        // Gives an endless tween an end, that of its current loop: after 4 finished loops it
        // becomes a 5-loop tween.
        if (n.loops < 0) n.loops = static_cast<int>(n.loopsDone) + 1;
        const int64_t end = n.delayUs + n.totalUs();
        if (n.parent == kNoTween) n.elapsedUs = end;
        Goto(n, end);
        --_depth;
    }
    // Reached alive when completion was not asked for or a target is gone. The slot itself waits
    // for Compact.
    if (n.alive()) n.killed = true;
}

int TweenRunner::KillTarget(const void* target, bool complete) {
    // Tweens without a target store null, so a null argument would match them all.
    if (!target) return 0;
    int count = 0;
    // Nested tweens too: they leave their sequence, which plays on without them.
    for (uint32_t i = 0; i < _nodes.size(); ++i) {
        TweenNode& n = Node(i);
        if (n.target != target || !IsRunning(i, n.generation)) continue;
        Kill(i, complete);
        ++count;
    }
    return count;
}

int TweenRunner::KillAll(bool complete) {
    int count = 0;
    for (size_t i = 0; i < _active.size(); ++i) {
        const uint32_t index = _active[i];
        TweenNode& n = Node(index);
        // Nested tweens need no kill of their own: IsRunning turns false for them once their
        // sequence ends.
        if (!n.alive() || n.parent != kNoTween) continue;
        Kill(index, complete);
        ++count;
    }
    return count;
}

// Setting the flag directly runs no callbacks. Called from inside a callback, Compact returns at
// once and the Update in progress recycles the slots when it ends.
void TweenRunner::Clear() {
    for (auto& n : _nodes)
        if (n->alive()) n->killed = true;
    Compact();
    Stock();
}

void TweenRunner::Stock() {
    // Made between scenes: the tweens a level plays then allocate nothing until more run at once.
    constexpr size_t kStock = 64;
    while (_nodes.size() < kStock) {
        // Create takes from the back, so inserting at the front hands slots out as 0, 1, 2 and so
        // on.
        _free.insert(_free.begin(), static_cast<uint32_t>(_nodes.size()));
        _nodes.push_back(MakeNode());
    }
    _free.reserve(_nodes.size());
    _active.reserve(_nodes.size());
}

std::unique_ptr<TweenNode> TweenRunner::MakeNode() {
    auto node = std::make_unique<TweenNode>();
    // Room for a typical sequence or shake, so that whatever a recycled slot is reused for next
    // rarely needs to grow its buffers.
    node->entries.reserve(8);
    node->shakePoints.reserve(16);
    return node;
}

int TweenRunner::ActiveCount() const {
    int count = 0;
    for (uint32_t index : _active) {
        const TweenNode& n = *_nodes[index];
        if (n.alive() && n.parent == kNoTween) ++count;
    }
    return count;
}

void TweenRunner::Update(int64_t deltaUs) {
    ++_depth;
    const int frame = Time::frameCount();
    // Index loop: callbacks may start new tweens, which wait for the next frame.
    for (size_t i = 0; i < _active.size(); ++i) {
        TweenNode& n = Node(_active[i]);
        if (!n.alive() || n.parent != kNoTween) continue;
        // Tested before the time step, so a tween whose object was destroyed ends even while time
        // is frozen.
        if (!TargetsAlive(n)) {
            n.killed = true;
            continue;
        }
        if (deltaUs <= 0 || n.createdFrame >= frame) continue;
        n.elapsedUs += deltaUs;
        Goto(n, n.elapsedUs);
    }
    // Must come before Compact, which does nothing while the depth is above zero.
    --_depth;
    Compact();
}

void TweenRunner::Release(uint32_t index) {
    TweenNode& n = Node(index);
    if (!n.inUse) return;
    // A sequence takes its children with it, nested sequences included.
    for (const SequenceEntry& e : n.entries) Release(e.node);
    // Keep the buffers' capacity for the slot's next tween.
    auto points = std::move(n.shakePoints);
    auto entries = std::move(n.entries);
    points.clear();
    entries.clear();
    const uint32_t generation = n.generation + 1;
    // Resetting the node also frees its callbacks, with whatever they captured, and its hold on
    // the owner and linked objects.
    n = TweenNode{};
    n.generation = generation;
    n.shakePoints = std::move(points);
    n.entries = std::move(entries);
    _free.push_back(index);
}

void TweenRunner::Compact() {
    if (_depth > 0) return;
    size_t kept = 0;
    for (uint32_t index : _active) {
        TweenNode& n = Node(index);
        // The `inUse` test catches a child released with its sequence earlier in this pass: its
        // parent field is already reset, so the second test would miss it.
        if (!n.inUse || n.parent != kNoTween) continue;  // sequences own what they hold
        if (!n.alive()) {
            Release(index);
            continue;
        }
        // Survivors are shifted down in place, which keeps creation order.
        _active[kept++] = index;
    }
    _active.resize(kept);
}

}  // namespace engine
