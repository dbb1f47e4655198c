#include "app/player_model_plan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "fish/fish_setup.h"
#include "fish/modifier.h"
#include "fish/modifier_controller.h"
#include "platform/core/objects.h"
#include "platform/render_model/camera.h"
#include "scenes/track_content.h"
#include "track/kx_platform_controller.h"

namespace app {

using namespace engine;

namespace {

constexpr float kBodyRadius = 0.45f;
constexpr float kForwardSpeed = 14.0f;
// A route that meets a danger is not ruled out but priced: where every route seems to meet one (the
// player misread something, or is late), the player still takes the one with the fewest.
constexpr float kDeath = -1000.0f;
constexpr int kMostForms = 6;
constexpr float kBehind = 0.3f;   // a thing this far behind the fish is still being met
constexpr float kGapStep = 2.0f;  // a gap is checked every this many units along it
// What the player wants, in points.
constexpr float kEat = 4.0f, kUpgrade = 30.0f, kDegrade = 60.0f, kHinder = 25.0f, kHelp = 2.0f;
// Per unit of sideways travel between two things: people do not weave for nothing, and go early to
// where the next things want them.
constexpr float kShiftCost = 0.6f;
constexpr float kStartCost = 0.2f;  // per unit from where the fish is now
// A misread thing is seen right from this near, and wholly misread beyond this much further.
constexpr float kReadRight = 6.0f, kReadSpan = 14.0f;
constexpr float kComfort = 0.8f;       // room beyond the danger that a person likes to keep
constexpr float kCrowded = 6.0f;       // what passing a larger fish with no room to spare costs
constexpr float kSwitchMargin = 3.0f;  // how much better another line must look to be switched to
// Room a person leaves between the fish and a larger one, beyond the bodies touching.
constexpr float kDangerMargin = 0.45f;  // an eaten fish swells the body by half for a moment

}  // namespace

float PlayerModelPlan::LaneX(int lane) {
    return -kBounds + 2.0f * kBounds * static_cast<float>(lane) / (kLanes - 1);
}

void PlayerModelPlan::Clear() {
    _things.clear();
    _next = 0;
    _surveyed = false;
}

void PlayerModelPlan::Survey() {
    Clear();
    if (auto platforms = FindObjectOfType<KxPlatformController>()) {
        for (Transform* piece :
             platforms->PoolOf(KxPlatformController::kConnector).Container()->transform().children()) {
            if (!piece->gameObject().activeInHierarchy()) continue;
            const Vec3 p = piece->position();
            const float half = piece->lossyScale().z * 0.5f;
            // A pair bridges one gap: one thing with both connectors.
            auto same = std::find_if(_things.begin(), _things.end(),
                                     [&](const Thing& t) { return std::fabs(t.z - (p.z - half)) < 0.01f; });
            if (same != _things.end()) {
                same->x2 = p.x, same->hasX2 = true;
                continue;
            }
            Thing gap{Thing::Kind::Gap, p.z - half, p.z + half, p.x};
            gap.reach = 0.45f;
            _things.push_back(gap);
        }
    }
    for (const auto& obj : Engine::ActiveScene().objects()) {
        if (!obj->activeInHierarchy()) continue;
        const Vec3 p = obj->transform().position();
        Thing t{};
        t.z = t.zEnd = p.z;
        t.x = p.x;
        t.object = Ref<GameObject>(obj);
        if (obj->CompareTag("Npc")) {
            const FishSetup* setup = obj->GetComponentPtr<FishSetup>();
            if (!setup) continue;
            t.kind = Thing::Kind::Fish;
            t.fishKind = static_cast<int>(setup->fishKind);
            t.reach = scenes::FishRadius(t.fishKind);
        } else if (obj->CompareTag("ModUpgrade")) {
            t.kind = Thing::Kind::Upgrade;
            t.reach = 1.0f;
        } else if (obj->CompareTag("ModDegrade")) {
            t.kind = Thing::Kind::Degrade;
            t.reach = 1.3f + kBodyRadius + 0.2f;
        } else if (const ModifierController* pickup = obj->GetComponentPtr<ModifierController>()) {
            const ModifierType type =
                pickup->modifier ? pickup->modifier->modifierSetup.modifierType : ModifierType::deformer;
            const bool hinders = type == ModifierType::freezScreen || type == ModifierType::invertControls;
            t.kind = hinders ? Thing::Kind::Hinder : Thing::Kind::Help;
            t.reach = 0.6f + kBodyRadius + 0.2f;
        } else {
            continue;
        }
        _things.push_back(t);
    }
    std::stable_sort(_things.begin(), _things.end(),
                     [](const Thing& a, const Thing& b) { return a.z < b.z; });
    _surveyed = true;
}

bool PlayerModelPlan::Gone(const Thing& t) const {
    return t.kind != Thing::Kind::Gap && (!t.object || !t.object->activeInHierarchy());
}

void PlayerModelPlan::Look(const Camera& camera, float aspect, float z, const PlayerSkill& skill,
                           std::mt19937_64& rng) {
    std::uniform_real_distribution<float> chance(0.0f, 1.0f);
    for (size_t t = _next; t < _things.size() && _things[t].z < z + skill.attention; ++t) {
        Thing& thing = _things[t];
        if (thing.seen) continue;
        const Vec3 at = thing.object ? thing.object->transform().position() : Vec3{thing.x, 0.0f, thing.z};
        const Vec3 v = camera.WorldToViewportPoint(at, aspect);
        if (v.z <= 0.0f || v.x < 0.0f || v.x > 1.0f || v.y < 0.0f || v.y > 1.0f) continue;
        thing.seen = true;
        if (chance(rng) < skill.misjudgeChance) {
            const float by = chance(rng) < 0.5f ? -skill.misjudgeBy : skill.misjudgeBy;
            thing.misread = by;
        }
    }
}

// From the furthest thing known back to the nearest: the value of each lane at a thing is what
// meeting it there does plus the best lane within sideways reach at the next thing, less the travel.
float PlayerModelPlan::Target(float z, float x, float committed, int form, float lateralSpeed) {
    while (_next < _things.size() && std::max(_things[_next].z, _things[_next].zEnd) < z - kBehind) ++_next;
    std::vector<const Thing*>& ahead = _ahead;
    ahead.clear();
    for (size_t t = _next; t < _things.size(); ++t) {
        const Thing& thing = _things[t];
        if (!thing.seen) continue;
        if (Gone(thing) && thing.z > z + 1.0f) continue;
        if (thing.kind != Thing::Kind::Gap) {
            ahead.push_back(&thing);
            continue;
        }
        // Steps along the gap, each one needing a connector under the fish.
        for (float s = std::max(thing.z, z);; s += kGapStep) {
            ahead.push_back(&thing);
            if (s >= thing.zEnd) break;
        }
    }
    if (ahead.empty()) return x;
    // Each entry's z: a gap repeats, its n-th step lies n steps on.
    std::vector<float>& zs = _aheadZ;
    zs.resize(ahead.size());
    for (size_t i = 0; i < ahead.size(); ++i) {
        const Thing& t = *ahead[i];
        if (t.kind != Thing::Kind::Gap) {
            zs[i] = t.z;
        } else {
            const bool first = i == 0 || ahead[i - 1] != &t;
            zs[i] = first ? std::max(t.z, z) : std::min(zs[i - 1] + kGapStep, t.zEnd);
        }
    }

    // A misread thing is read right as it comes near.
    std::vector<float>& misread = _aheadMisread;
    misread.resize(ahead.size());
    for (size_t i = 0; i < ahead.size(); ++i)
        misread[i] = ahead[i]->misread * std::clamp((zs[i] - z - kReadRight) / kReadSpan, 0.0f, 1.0f);

    const int forms = kMostForms;
    const size_t row = static_cast<size_t>(forms) * kLanes;
    _value.assign((ahead.size() + 1) * row, 0.0f);
    auto value = [&](size_t t, int f, int i) -> float& {
        return _value[t * row + static_cast<size_t>(f) * kLanes + static_cast<size_t>(i)];
    };
    const float spacing = 2.0f * kBounds / (kLanes - 1);
    for (size_t t = ahead.size(); t-- > 0;) {
        const Thing& thing = *ahead[t];
        const float dz = t + 1 < ahead.size() ? zs[t + 1] - zs[t] : 1.0e3f;
        const int reach = std::min(kLanes - 1, static_cast<int>(lateralSpeed * dz / kForwardSpeed / spacing));
        for (int f = 0; f < forms; ++f)
            for (int i = 0; i < kLanes; ++i) {
                const float off = misread[t];
                const float dx = std::fabs(LaneX(i) - thing.x - off);
                const bool met =
                    dx < thing.reach || (thing.hasX2 && std::fabs(LaneX(i) - thing.x2 - off) < thing.reach);
                int toForm = f;
                float v = 0.0f;
                bool dies = false;
                switch (thing.kind) {
                    case Thing::Kind::Gap:
                        dies = !met;
                        break;
                    case Thing::Kind::Fish:
                        if (thing.fishKind <= f && dx < thing.reach + kBodyRadius - 0.25f) v += kEat;
                        if (thing.fishKind > f) {
                            const float room = dx - (thing.reach + kBodyRadius + kDangerMargin);
                            dies = room < 0.0f;
                            // Where there is room, a person passes a larger fish wide.
                            if (room < kComfort) v -= kCrowded * (kComfort - room) / kComfort;
                        }
                        break;
                    case Thing::Kind::Upgrade:
                        if (met && f < forms - 1) v += kUpgrade, toForm = f + 1;
                        break;
                    case Thing::Kind::Degrade:
                        if (met) dies = f == 0, v -= kDegrade, toForm = std::max(f - 1, 0);
                        break;
                    case Thing::Kind::Hinder:
                        if (met) v -= kHinder;
                        break;
                    case Thing::Kind::Help:
                        if (met) v += kHelp;
                        break;
                }
                float next = 0.0f;
                if (t + 1 < ahead.size()) {
                    next = -std::numeric_limits<float>::max();
                    for (int j = std::max(0, i - reach); j <= std::min(kLanes - 1, i + reach); ++j)
                        next =
                            std::max(next, value(t + 1, toForm, j) - kShiftCost * spacing * std::abs(i - j));
                }
                value(t, f, i) = next + v + (dies ? kDeath : 0.0f);
            }
    }
    const int f = std::clamp(form, 0, forms - 1);
    const int reach = std::min(
        kLanes - 1, static_cast<int>(lateralSpeed * std::max(0.0f, zs[0] - z) / kForwardSpeed / spacing));
    const float nearest = std::clamp((x + kBounds) / spacing, 0.0f, static_cast<float>(kLanes - 1));
    int best = static_cast<int>(std::lround(nearest));
    float bestValue = -std::numeric_limits<float>::max();
    const int kept =
        std::clamp(static_cast<int>(std::lround((committed + kBounds) / spacing)), 0, kLanes - 1);
    float keptValue = bestValue;
    for (int i = 0; i < kLanes; ++i) {
        // Lanes beyond the reach still count, dearer: the player tries even when it is late.
        const float far =
            std::max(0.0f, std::fabs(static_cast<float>(i) - nearest) - static_cast<float>(reach));
        const float v = value(0, f, i) - kStartCost * std::fabs(LaneX(i) - x) - 40.0f * far * spacing;
        if (v > bestValue) bestValue = v, best = i;
        if (i == kept) keptValue = v;
    }
    // A person sticks to the line already chosen unless another is clearly better.
    return LaneX(bestValue - keptValue < kSwitchMargin ? kept : best);
}

}  // namespace app
