#include "app/autoplay_bot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "fish/fish_setup.h"
#include "fish/interaction_controller.h"
#include "fish/modification_manager.h"
#include "fish/modifier.h"
#include "fish/modifier_controller.h"
#include "game/flow/game_config.h"
#include "input/input_controller.h"
#include "platform/core/objects.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "racers/kx_player_controller.h"
#include "scenes/track_content.h"
#include "track/kx_platform_controller.h"
#include "ui/ui_manager.h"

namespace app {

using namespace engine;

namespace {

constexpr float kLookAhead = 30.0f;  // world units ahead that the bot considers
constexpr float kBodyRadius = 0.45f;
// Eating pulses and the size pick-up scale the fish up to 1.5: keep that much clear of danger.
constexpr float kLargestBodyRadius = kBodyRadius * 1.5f;
// The most the finger moves the fish sideways in one frame, in world units.
constexpr float kMaxShiftPerFrame = 0.35f;
constexpr float kBounds = 2.3f;

}  // namespace

void AutoplayBot::BeforeFrame() {
    const Scene& scene = Engine::ActiveScene();
    if (scene.buildIndex() != _sceneIndex) {
        _sceneIndex = scene.buildIndex();
        _playFrames = 0;
        if (_fingerDown) PointerInput::Up(kPointer, _finger);
        _fingerDown = false;
    }
    if (_sceneIndex < 1 || !UIManager::instance) return;
    if (Ref<GameObject> lose = UIManager::instance->Lose; lose && lose->activeInHierarchy()) {
        PressTryAgain(*lose);
        return;
    }
    _loseFrames = 0;
    if (!UIManager::instance->play) {
        PressPlay();
        return;
    }
    Steer();
}

void AutoplayBot::PressPlay() {
    // Give the scene a few frames to show its title, then tap PLAY: down one frame, up the next.
    ++_playFrames;
    Ref<GameObject> holder = UIManager::instance->upgradesHolder;
    if (!holder || !holder->activeInHierarchy()) return;
    Transform* button = holder->transform().Find("PlayButton");
    if (!button) return;
    auto rect = button->gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    const Vec2 centre = rect->ScreenCenter();
    if (_playFrames == 10) PointerInput::Down(kPointer, centre);
    if (_playFrames == 11) PointerInput::Up(kPointer, centre);
}

namespace {

// The first descendant of `root` with this name, depth first.
const Transform* FindDescendant(const Transform& root, std::string_view name) {
    for (const Transform* child : root.children()) {
        if (child->gameObject().name == name) return child;
        if (const Transform* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void AutoplayBot::PressTryAgain(const GameObject& losePanel) {
    // A lost run: lift the finger, let the panel show for a moment as a player would read it, then
    // tap TRY AGAIN (down one frame, up the next), which reloads the level.
    if (_fingerDown) PointerInput::Up(kPointer, _finger);
    _fingerDown = false;
    ++_loseFrames;
    const Transform* button = FindDescendant(losePanel.transform(), "TryAgainButton");
    if (!button) return;
    auto rect = button->gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    const Vec2 centre = rect->ScreenCenter();
    if (_loseFrames == 30) PointerInput::Down(kPointer, centre);
    if (_loseFrames == 31) PointerInput::Up(kPointer, centre);
}

namespace {

constexpr int kLanes = 47;
constexpr int kForms = 3;              // the current form and up to two steps up along the route
constexpr float kLateralSpeed = 9.0f;  // sideways units per second the fish reliably makes
constexpr float kForwardSpeed = 14.0f;
constexpr float kDeath = -1.0e6f;

constexpr float kLaneSpacing = 2.0f * kBounds / (kLanes - 1);

float LaneX(int i) {
    // Worked out once: the planner reads lane positions in its innermost loop.
    static const auto lanes = [] {
        std::array<float, kLanes> x{};
        for (int k = 0; k < kLanes; ++k)
            x[k] = -kBounds + 2.0f * kBounds * static_cast<float>(k) / (kLanes - 1);
        return x;
    }();
    return lanes[static_cast<size_t>(i)];
}

}  // namespace

// Plans a route through what lies ahead, lane by lane: at each thing met, the fish can have moved
// sideways only as far as its sideways speed allows, its form changes at gates, fish of its form or
// smaller score and larger ones kill, and over a gap it must be on a connector. The target is the
// lane of the best route at the first thing ahead.
float AutoplayBot::ChooseTarget(float playerZ, float current) const {
    auto player = FindObjectOfType<KxPlayerController>();
    auto interaction = player ? player->interaction : Ref<InteractionController>{};
    const int form = interaction ? static_cast<int>(interaction->fishStatus) : 0;
    const int lastForm = interaction ? static_cast<int>(interaction->activeFish.size()) - 1 : 5;
    return PlanRoute(GatherAhead(playerZ), playerZ, current, form, lastForm);
}

std::vector<AutoplayBot::Thing> AutoplayBot::GatherAhead(float playerZ) const {
    std::vector<Thing> things;
    if (auto platforms = FindObjectOfType<KxPlatformController>()) {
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
            if (p.z + half < playerZ - 0.5f || p.z - half > playerZ + kLookAhead) continue;
            spans.push_back({p.z - half, p.z + half, p.x});
        }
        // Met all along the gap: at every step of it the fish must be on one of its connectors.
        for (const Span& span : spans) {
            // A pair bridges one gap: walk it once.
            const Span* begin = spans.data();
            if (std::any_of(begin, &span, [&](const Span& earlier) { return earlier.from == span.from; }))
                continue;
            for (float z = std::max(span.from, playerZ);; z = std::min(z + 1.0f, span.to)) {
                Thing t{Thing::Kind::Connector, z, z, span.x, 0.45f};
                for (const Span& other : spans)
                    if (&other != &span && other.from <= z && z <= other.to) t.x2 = other.x, t.hasX2 = true;
                things.push_back(t);
                if (z >= span.to) break;
            }
        }
    }
    for (const auto& obj : Engine::ActiveScene().objects()) {
        if (!obj->activeInHierarchy()) continue;
        const Vec3 p = obj->transform().position();
        if (p.z - playerZ < -0.3f || p.z - playerZ > kLookAhead) continue;
        if (obj->CompareTag("Npc")) {
            auto setup = obj->GetComponent<FishSetup>();
            if (!setup) continue;
            const int kind = static_cast<int>(setup->fishKind);
            things.push_back({Thing::Kind::Fish, p.z, p.z, p.x, scenes::FishRadius(kind), kind});
        } else if (obj->CompareTag("ModUpgrade")) {
            things.push_back({Thing::Kind::Upgrade, p.z, p.z, p.x, 1.0f});
        } else if (obj->CompareTag("ModDegrade")) {
            things.push_back({Thing::Kind::Degrade, p.z, p.z, p.x, 1.3f + kBodyRadius + 0.2f});
        } else if (auto pickup = obj->GetComponent<ModifierController>()) {
            const ModifierType type =
                pickup->modifier ? pickup->modifier->modifierSetup.modifierType : ModifierType::deformer;
            // Freezing covers the screen and inverting mirrors the steering: keep away from both.
            const float value = type == ModifierType::freezScreen || type == ModifierType::invertControls
                                    ? weights.hinderingPickup
                                : type == ModifierType::speedUp ? weights.speedPickup
                                                                : 0.0f;
            things.push_back({Thing::Kind::Pickup, p.z, p.z, p.x, 0.6f + kBodyRadius + 0.3f, 0, value});
        }
    }
    std::sort(things.begin(), things.end(), [](const Thing& a, const Thing& b) { return a.z < b.z; });
    return things;
}

float AutoplayBot::PlanRoute(const std::vector<Thing>& things, float playerZ, float current, int form,
                             int lastForm) const {
    const Weights& w = weights;

    // best[f][i]: best score of a route that is in lane i with form offset f at the last thing.
    float best[kForms][kLanes];
    int firstLane[kForms][kLanes];
    for (int f = 0; f < kForms; ++f)
        for (int i = 0; i < kLanes; ++i) {
            best[f][i] = f == 0 ? -w.startShift * std::fabs(LaneX(i) - current) : kDeath;
            firstLane[f][i] = i;
        }
    float lastZ = playerZ;
    bool first = true;
    for (const Thing& t : things) {
        const float dz = std::max(0.0f, t.z - lastZ);
        const float shift = kLateralSpeed * dz / kForwardSpeed + 0.05f;
        // Lanes further apart than the shift cannot follow each other (one lane more, for rounding).
        const int reach = std::min(kLanes - 1, static_cast<int>(shift / kLaneSpacing) + 1);
        float next[kForms][kLanes];
        int nextFirst[kForms][kLanes];
        for (int f = 0; f < kForms; ++f) {
            const bool anyAlive = std::any_of(best[f], best[f] + kLanes, [](float v) { return v > kDeath; });
            for (int i = 0; i < kLanes; ++i) {
                next[f][i] = kDeath;
                nextFirst[f][i] = i;
                if (!anyAlive) continue;
                const int jEnd = std::min(kLanes - 1, i + reach);
                for (int j = std::max(0, i - reach); j <= jEnd; ++j) {
                    if (best[f][j] <= kDeath || std::fabs(LaneX(i) - LaneX(j)) > shift) continue;
                    const float v = best[f][j] - w.shift * std::fabs(LaneX(i) - LaneX(j));
                    if (v > next[f][i]) {
                        next[f][i] = v;
                        nextFirst[f][i] = first ? i : firstLane[f][j];
                    }
                }
            }
        }
        // What meeting the thing does to each route.
        float out[kForms][kLanes];
        int outFirst[kForms][kLanes];
        for (int f = 0; f < kForms; ++f)
            for (int i = 0; i < kLanes; ++i) out[f][i] = kDeath, outFirst[f][i] = nextFirst[f][i];
        for (int f = 0; f < kForms; ++f)
            for (int i = 0; i < kLanes; ++i) {
                if (next[f][i] <= kDeath) continue;
                const float dx = std::fabs(LaneX(i) - t.x);
                const bool met = dx < t.reach || (t.hasX2 && std::fabs(LaneX(i) - t.x2) < t.reach);
                const int myForm = std::min(form + f, lastForm);
                int toF = f;
                float v = next[f][i];
                switch (t.kind) {
                    case Thing::Kind::Connector:
                        if (!met) v = kDeath;
                        break;
                    case Thing::Kind::Fish:
                        // A fish is eaten when the bodies surely touch, and is deadly if they might.
                        if (t.fishKind <= myForm && dx < t.reach + kBodyRadius - 0.1f) v += w.eatFish;
                        if (t.fishKind > myForm && dx < t.reach + kLargestBodyRadius + 0.1f) v = kDeath;
                        break;
                    case Thing::Kind::Upgrade:
                        if (met && myForm < lastForm) {
                            v += w.upgrade;
                            toF = std::min(f + 1, kForms - 1);
                        }
                        break;
                    case Thing::Kind::Degrade:
                        if (met) v = myForm == 0 ? kDeath : v - w.degrade;
                        break;
                    case Thing::Kind::Pickup:
                        if (met) v += t.value;
                        break;
                }
                if (v > out[toF][i]) {
                    out[toF][i] = v;
                    outFirst[toF][i] = nextFirst[f][i];
                }
            }
        std::copy(&out[0][0], &out[0][0] + kForms * kLanes, &best[0][0]);
        std::copy(&outFirst[0][0], &outFirst[0][0] + kForms * kLanes, &firstLane[0][0]);
        lastZ = std::max(t.z, playerZ);
        first = false;
    }
    int bestF = 0, bestI = 0;
    for (int f = 0; f < kForms; ++f)
        for (int i = 0; i < kLanes; ++i)
            if (best[f][i] > best[bestF][bestI]) bestF = f, bestI = i;
    if (things.empty()) return current;
    return LaneX(firstLane[bestF][bestI]);
}

void AutoplayBot::Steer() {
    auto player = FindObjectOfType<KxPlayerController>();
    if (!player || !player->_MovingObj) return;
    const Vec3 body = player->_MovingObj->position();
    _target = ChooseTarget(body.z, body.x);

    // The body follows the racer's sideways position, mirrored while the steering is inverted.
    const bool inverted = ModificationManager::Instance &&
                          ModificationManager::Instance->modifier == ModifierType::invertControls;
    const float wanted = inverted ? -_target : _target;
    const float error = std::clamp(wanted - player->RightPosition(), -kMaxShiftPerFrame, kMaxShiftPerFrame);
    // A drag moves the racer by the physics step x the drag speed per unit of the reference canvas.
    const float unitsPerPixel = InputController::ToReferenceUnits({1.0f, 0.0f}).x * Time::fixedDeltaTime() *
                                player->_configs->PlayerDragSpeed;
    float dx = error / unitsPerPixel;
    if (std::fabs(dx) < 1.0f) dx = 0.0f;

    // A finger on the lower half of the screen; lifted and put back when it nears an edge.
    const float width = static_cast<float>(Screen::width());
    if (_fingerDown && (_finger.x + dx < 60.0f || _finger.x + dx > width - 60.0f)) {
        PointerInput::Up(kPointer, _finger);
        _fingerDown = false;
        return;
    }
    if (!_fingerDown) {
        _finger = {width * 0.5f, static_cast<float>(Screen::height()) * 0.3f};
        PointerInput::Down(kPointer, _finger);
        _fingerDown = true;
        return;
    }
    if (dx != 0.0f) {
        _finger.x += dx;
        PointerInput::Move(kPointer, _finger);
    }
}

}  // namespace app
