#include "app/autoplay_bot_route.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "fish/fish_setup.h"
#include "fish/modifier.h"
#include "fish/modifier_controller.h"
#include "platform/core/objects.h"
#include "scenes/track_content.h"
#include "track/kx_platform_controller.h"

namespace app {

using namespace engine;

namespace {

constexpr int kLanes = AutoplayBotRoute::kLanes;
constexpr float kLaneSpacing = 2.0f * AutoplayBotRoute::kBounds / (kLanes - 1);
constexpr float kBodyRadius = 0.45f;
constexpr float kPickupRadius = 0.6f;
// The fish's head sits lower than a pick-up's bubble: it takes one only within about 0.65 sideways of
// the bubble's centre.
constexpr float kPickupSureReach = 0.5f;
// Eating pulses and the size pick-up scale the fish up to 1.5: keep that much clear of danger.
constexpr float kLargestBodyRadius = kBodyRadius * 1.5f;
constexpr float kLateralSpeed = 9.0f;  // sideways units per second the fish reliably makes
constexpr float kForwardSpeed = 14.0f;
constexpr float kSettleDistance = 1.5f;  // forward travel while the body closes on the finger
constexpr float kDeath = -1.0e6f;
constexpr float kAlive = kDeath * 0.5f;  // anything above is a route that lives
constexpr int kMostForms = 6;
// A fish is eaten (and a pick-up taken) a little before the fish reaches it: only things further
// ahead than this that are gone were not met.
constexpr float kMeetAhead = 3.0f;
constexpr float kSight = 30.0f;  // how far ahead the bot looks for things that are gone
constexpr float kBehind = 0.3f;  // a thing this far behind the fish's centre is still being met

// What taking a pick-up of this kind is worth to a route.
float PickupValue(const AutoplayBotRoute::Weights& w, ModifierType type) {
    switch (type) {
        case ModifierType::freezScreen:
            return w.hinderingPickup;
        case ModifierType::invertControls:
            return w.invertPickup;
        case ModifierType::speedUp:
            return w.speedPickup;
        case ModifierType::sizedUp:
            return w.sizePickup;
        case ModifierType::deformer:
        case ModifierType::sheild:
            break;
    }
    return 0.0f;
}

// How far sideways the fish can get while it travels `dz` forward.
float ShiftOver(float dz) {
    return kLateralSpeed * std::max(0.0f, dz) / kForwardSpeed + 0.05f;
}

// How far sideways the fish can get before it meets `thing`, `dz` ahead. A thing sought must really
// be reached: the body trails the finger, so the fish is not there until a little after the finger.
float ShiftBefore(float value, float dz) {
    return ShiftOver(value > 0.0f ? dz - kSettleDistance : dz);
}

// out[i] = the best of in[j] - cost * |i - j| over the lanes j at most `reach` lanes from i; dead
// lanes never count. Two passes with a queue of candidates, so the work is linear in the lanes.
void BestWithin(const float* in, float* out, int reach, float cost) {
    std::array<int, kLanes> queue{};
    std::fill(out, out + kLanes, kDeath);
    // From the left: in[j] + cost * j, best over j in [i - reach, i].
    int head = 0, tail = 0;
    for (int i = 0; i < kLanes; ++i) {
        if (in[i] > kAlive) {
            const float key = in[i] + cost * static_cast<float>(i);
            while (tail > head && in[queue[tail - 1]] + cost * static_cast<float>(queue[tail - 1]) <= key)
                --tail;
            queue[tail++] = i;
        }
        while (tail > head && queue[head] < i - reach) ++head;
        if (tail > head) {
            const int j = queue[head];
            out[i] = in[j] - cost * static_cast<float>(i - j);
        }
    }
    // From the right: in[j] - cost * j, best over j in [i, i + reach].
    head = tail = 0;
    for (int i = kLanes - 1; i >= 0; --i) {
        if (in[i] > kAlive) {
            const float key = in[i] - cost * static_cast<float>(i);
            while (tail > head && in[queue[tail - 1]] - cost * static_cast<float>(queue[tail - 1]) <= key)
                --tail;
            queue[tail++] = i;
        }
        while (tail > head && queue[head] > i + reach) ++head;
        if (tail > head) {
            const int j = queue[head];
            out[i] = std::max(out[i], in[j] - cost * static_cast<float>(j - i));
        }
    }
}

}  // namespace

float AutoplayBotRoute::LaneX(int lane) {
    // Worked out once: the planner reads lane positions in its innermost loops.
    static const auto lanes = [] {
        std::array<float, kLanes> x{};
        for (int k = 0; k < kLanes; ++k)
            x[static_cast<size_t>(k)] = -kBounds + 2.0f * kBounds * static_cast<float>(k) / (kLanes - 1);
        return x;
    }();
    return lanes[static_cast<size_t>(lane)];
}

void AutoplayBotRoute::Clear() {
    _things.clear();
    _value.clear();
    _next = 0;
    _surveyed = false;
}

void AutoplayBotRoute::Survey(const Weights& weights, int lastForm) {
    Clear();
    _weights = weights;
    _forms = std::clamp(lastForm, 0, kMostForms - 1) + 1;
    GatherConnectors();
    GatherContent();
    std::stable_sort(_things.begin(), _things.end(),
                     [](const Thing& a, const Thing& b) { return a.z < b.z; });
    Plan(0, _things.size());
    _surveyed = true;
}

void AutoplayBotRoute::GatherConnectors() {
    auto platforms = FindObjectOfType<KxPlatformController>();
    if (!platforms) return;
    // Connectors over a gap, as (start, end, x); one or two bridge the same gap.
    struct Span {
        float from, to, x;
    };
    std::vector<Span> spans;
    for (Transform* piece :
         platforms->PoolOf(KxPlatformController::kConnector).Container()->transform().children()) {
        if (!piece->gameObject().activeInHierarchy()) continue;
        const Vec3 p = piece->position();
        const float half = piece->lossyScale().z * 0.5f;
        spans.push_back({p.z - half, p.z + half, p.x});
    }
    // Met all along the gap, a step a unit: at every step the fish must be on one of its connectors.
    for (const Span& span : spans) {
        // A pair bridges one gap: walk it once.
        const Span* begin = spans.data();
        if (std::any_of(begin, &span, [&](const Span& earlier) { return earlier.from == span.from; }))
            continue;
        for (float z = span.from;; z = std::min(z + 1.0f, span.to)) {
            Thing t{Thing::Kind::Connector, z, span.x, 0.45f};
            for (const Span& other : spans)
                if (&other != &span && other.from <= z && z <= other.to) t.x2 = other.x, t.hasX2 = true;
            _things.push_back(t);
            if (z >= span.to) break;
        }
    }
}

void AutoplayBotRoute::GatherContent() {
    for (const auto& obj : Engine::ActiveScene().objects()) {
        if (!obj->activeInHierarchy()) continue;
        const Vec3 p = obj->transform().position();
        const Ref<GameObject> ref(obj);
        if (obj->CompareTag("Npc")) {
            const FishSetup* setup = obj->GetComponentPtr<FishSetup>();
            if (!setup) continue;
            const int kind = static_cast<int>(setup->fishKind);
            _things.push_back(
                {Thing::Kind::Fish, p.z, p.x, scenes::FishRadius(kind), kind, 0.0f, 0.0f, false, ref});
        } else if (obj->CompareTag("ModUpgrade")) {
            _things.push_back({Thing::Kind::Upgrade, p.z, p.x, 1.0f, 0, 0.0f, 0.0f, false, ref});
        } else if (obj->CompareTag("ModDegrade")) {
            _things.push_back(
                {Thing::Kind::Degrade, p.z, p.x, 1.3f + kBodyRadius + 0.2f, 0, 0.0f, 0.0f, false, ref});
        } else if (const ModifierController* pickup = obj->GetComponentPtr<ModifierController>()) {
            const ModifierType type =
                pickup->modifier ? pickup->modifier->modifierSetup.modifierType : ModifierType::deformer;
            const float value = PickupValue(_weights, type);
            // A pick-up sought counts only where the fish surely takes it; one shunned wherever the
            // fish might brush it.
            const float reach = value > 0.0f ? kPickupSureReach : kPickupRadius + kBodyRadius + 0.3f;
            Thing thing{Thing::Kind::Pickup, p.z, p.x, reach, 0, value, 0.0f, false, ref};
            thing.mirrors = type == ModifierType::invertControls;
            _things.push_back(thing);
        }
    }
}

// Plans from the finish back: the value of a lane at a thing is what meeting the thing there does
// (score, a change of form, or death) plus the best value at the next thing among the lanes the fish
// can reach sideways on the way, less the cost of the sideways travel.
void AutoplayBotRoute::Plan(size_t from, size_t to) {
    const Weights& w = _weights;
    const int lastForm = _forms - 1;
    _value.resize(_things.size() * static_cast<size_t>(_forms) * kLanes, 0.0f);
    std::array<std::array<float, kLanes>, kMostForms> ahead{};
    size_t after = LiveFrom(to);  // the next thing a route meets after the one being valued
    for (size_t t = to; t-- > from;) {
        const Thing& thing = _things[t];
        if (thing.gone) continue;
        // The best of the next thing's lanes within reach of each lane here.
        for (int f = 0; f < _forms; ++f) {
            if (after == _things.size()) {
                ahead[static_cast<size_t>(f)].fill(0.0f);
                continue;
            }
            const float shift = ShiftBefore(_things[after].value, _things[after].z - thing.z);
            const int reach = std::min(kLanes - 1, static_cast<int>(shift / kLaneSpacing + 1e-4f));
            BestWithin(&Value(after, f, 0), ahead[static_cast<size_t>(f)].data(), reach,
                       w.shift * kLaneSpacing);
        }
        for (int f = 0; f < _forms; ++f)
            for (int i = 0; i < kLanes; ++i) {
                const float dx = std::fabs(LaneX(i) - thing.x);
                const bool met =
                    dx < thing.reach || (thing.hasX2 && std::fabs(LaneX(i) - thing.x2) < thing.reach);
                int toForm = f;
                float v = 0.0f;
                bool dies = false;
                switch (thing.kind) {
                    case Thing::Kind::Connector:
                        dies = !met;
                        break;
                    case Thing::Kind::Fish:
                        // A fish is eaten when the bodies surely touch, and is deadly if they might.
                        if (thing.fishKind <= f && dx < thing.reach + kBodyRadius - 0.1f) v += w.eatFish;
                        if (thing.fishKind > f && dx < thing.reach + kLargestBodyRadius + 0.1f) dies = true;
                        break;
                    case Thing::Kind::Upgrade:
                        if (met && f < lastForm) v += w.upgrade, toForm = f + 1;
                        break;
                    case Thing::Kind::Degrade:
                        if (met) {
                            dies = f == 0;
                            v -= w.degrade;
                            toForm = std::max(f - 1, 0);
                        }
                        break;
                    case Thing::Kind::Pickup:
                        if (met)
                            v += thing.value - (thing.mirrors ? w.invertSwing * std::fabs(LaneX(i)) : 0.0f);
                        break;
                }
                const float next = ahead[static_cast<size_t>(toForm)][static_cast<size_t>(i)];
                Value(t, f, i) = dies || next <= kAlive ? kDeath : next + v;
            }
        after = t;
    }
}

size_t AutoplayBotRoute::LiveFrom(size_t t) const {
    while (t < _things.size() && _things[t].gone) ++t;
    return t;
}

bool AutoplayBotRoute::GoneUnmet(const Thing& thing, float z) {
    if (thing.gone || thing.kind == Thing::Kind::Connector || thing.z < z + kMeetAhead) return false;
    return !thing.object || !thing.object->activeInHierarchy();
}

bool AutoplayBotRoute::SomethingAheadGone(float z) const {
    for (size_t t = _next; t < _things.size() && _things[t].z < z + kSight; ++t)
        if (GoneUnmet(_things[t], z)) return true;
    return false;
}

void AutoplayBotRoute::DropGone(float z) {
    // Everything ahead is looked at, not just what is in sight: a route never counts on something
    // that is no longer there.
    size_t marked = 0;
    size_t furthest = _next;
    for (size_t t = _next; t < _things.size(); ++t) {
        if (!GoneUnmet(_things[t], z)) continue;
        _things[t].gone = true;
        furthest = t;
        ++marked;
    }
    if (marked == 0) return;
    _next = LiveFrom(_next);
    Plan(_next, furthest);
}

float AutoplayBotRoute::Target(float z, float x, int form) {
    while (_next < _things.size() && (_things[_next].gone || _things[_next].z < z - kBehind)) ++_next;
    if (SomethingAheadGone(z)) DropGone(z);
    if (_next >= _things.size()) return x;

    // The first lane of the best route: its value at the next thing, less the cost of getting there
    // from here (dearer beyond what the fish can travel sideways before it meets the thing).
    const int f = std::clamp(form, 0, _forms - 1);
    const float shift = ShiftBefore(_things[_next].value, _things[_next].z - z);
    const int reach = std::min(kLanes - 1, static_cast<int>(shift / kLaneSpacing + 1e-4f));
    const float nearest = (x - LaneX(0)) / kLaneSpacing;
    int bestLane = 0;
    float best = -std::numeric_limits<float>::max();
    for (int i = 0; i < kLanes; ++i) {
        // The route's start: the lane within reach of lane i that lies nearest to the fish.
        float startCost = std::numeric_limits<float>::max();
        for (const float c : {std::floor(nearest), std::ceil(nearest)}) {
            const int j =
                std::clamp(static_cast<int>(c), std::max(0, i - reach), std::min(kLanes - 1, i + reach));
            startCost = std::min(startCost, _weights.startShift * std::fabs(LaneX(j) - x) +
                                                _weights.shift * std::fabs(LaneX(i) - LaneX(j)));
        }
        const float v = Value(_next, f, i) - startCost;
        if (v > best) best = v, bestLane = i;
    }
    return LaneX(bestLane);
}

}  // namespace app
