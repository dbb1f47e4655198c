/*
 * Builds the fish, gates and pick-ups from code and sets a level's layout down on the finished
 * platforms. MakeContentTemplates wraps the builders in prefabs whose lambdas own copies of their
 * materials. LevelContent::Start then sorts the laid-out pieces into slots and instantiates a
 * template for each layout entry, leaving out those whose slot is past the end. The heights of a
 * fish's holder, model and warning sign follow from one number, its collider centre of radius plus
 * 0.05. Start needs the track laid out and `platforms`, `player`, `layout` and `templates` set
 * beforehand.
 */
#include "scenes/track_content.h"

#include <algorithm>
#include <array>
#include <string>

#include "content/game_layers.h"
#include "content/mesh_kind.h"
#include "content/procedural_meshes.h"
#include "fish/fish_cue.h"
#include "fish/fish_setup.h"
#include "fish/modifier.h"
#include "fish/modifier_controller.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render_model/mesh_renderer.h"
#include "replay/marks/presentation_only.h"
#include "track/kx_platform_controller.h"

namespace scenes {

using namespace engine;
using replay::PresentationOnly;
using namespace content;

namespace {

// Width and height serve both the arch's scale and its trigger volume, so changing them moves the
// look and the reach of a gate together.
constexpr float kGateWidth = 2.6f;
constexpr float kGateHeight = 2.4f;
// Sets the trigger's radius and, doubled to 1.2, the bubble's scale. The model inside keeps its
// own scale of 0.9.
constexpr float kPickupRadius = 0.6f;

// Over a fish that would end the run, a warning sign floats this high above the model's top.
constexpr float kWarningLift = 0.45f;
constexpr float kWarningSize = 0.7f;

// The marks of a fish on the track: a round ring when the player can eat it; a spiked ring and a
// warning sign over it when it would end the run. Its FishCue shows the one that holds.
void AddFishCue(GameObject& fish, int form, const MaterialRef& marker) {
    auto cue = fish.AddComponent<FishCue>();
    cue->edibleMark = AddFishRing(fish.transform(), form, MeshKind::MarkerEdible, 1.0f, marker);
    auto danger = GameObject::Create("DangerMark", &fish.transform());
    // The ring and the sign are marked one by one as well, so that each added object stays out of
    // the recorded runs' hash.
    danger->AddComponent<PresentationOnly>();
    AddFishRing(danger->transform(), form, MeshKind::MarkerDanger, 1.0f, marker);
    auto sign = GameObject::Create("Warning", &danger->transform());
    sign->AddComponent<PresentationOnly>();
    // The box is measured about the model's centre, so the centre's height plus `max.y` gives the
    // top above the track. With a centre at 0.5 and `max.y` of 0.4 the top is 0.9, and the sign
    // stands at 1.35. The 0.05 has to match the one in MakeFish.
    const float top = FishModelHeight(form, FishRadius(form) + 0.05f) + FishModelBox(form).max.y;
    sign->transform().SetLocalPosition({0.0f, top + kWarningLift, 0.0f});
    sign->transform().SetLocalScale(Vec3::One() * kWarningSize);
    sign->AddComponent<MeshRenderer>(MeshKind::MarkerWarning, marker);
    // The cue gets the parent of ring and sign, so one SetActive switches both.
    cue->dangerMark = danger;
    // Neither shows before the cue has read the player's kind.
    cue->edibleMark->SetActive(false);
    danger->SetActive(false);
}

// The root's origin lies on the track and carries tag, layer and collider; what is seen hangs
// below it in children. `form` is the enum's value and indexes the form tables, so the order of
// FishKind and of those tables must agree.
Ref<GameObject> MakeFish(FishKind kind, const MaterialRef& material, const MaterialRef& shadow,
                         const MaterialRef& marker) {
    const int form = static_cast<int>(kind);
    auto fish = GameObject::Create(std::string("Fish_") + std::to_string(form));
    fish->tag = "Npc";
    fish->layer = content::GameLayers::Npc;
    fish->AddComponent<FishSetup>(kind);
    const float radius = FishRadius(form);
    // Centred at radius + 0.05, the sphere's lowest point hangs 0.05 above the fish's origin. The
    // holder and the model below take this same centre; change it in all of them together.
    fish->AddComponent<SphereCollider>(radius, Vec3{0.0f, radius + 0.05f, 0.0f});
    auto model = GameObject::Create("Model", &fish->transform());
    model->transform().SetLocalPosition({0.0f, FishHolderHeight(form, radius + 0.05f), 0.0f});
    model->transform().SetLocalRotation(Quat::Euler(0.0f, 180.0f, 0.0f));  // facing the player
    AddFishModel(model->transform(), form, radius + 0.05f, material);
    // The width follows the collider, the length the model as drawn: 0.7 of the form's length at
    // its model scale.
    AddFishShadow(fish->transform(), shadow, radius * 2.0f,
                  kFishFormLengths[form] * FishModelScale(form) * 0.7f);
    AddFishCue(*fish, form, marker);
    return fish;
}

// The gate object holds the visible arch; its child volume carries the tag the fish reacts to, so
// destroying the gate (the volume's parent) removes both.
Ref<GameObject> MakeGate(bool upgrade, const MaterialRef& material) {
    auto gate = GameObject::Create(upgrade ? "UpgradeGate" : "DegradeGate");
    auto arch = GameObject::Create("Arch", &gate->transform());
    arch->transform().SetLocalPosition({0.0f, kGateHeight * 0.5f, 0.0f});
    arch->transform().SetLocalScale({kGateWidth, kGateHeight, 0.3f});
    arch->AddComponent<MeshRenderer>(upgrade ? MeshKind::GateUpgrade : MeshKind::GateDegrade, material);
    auto volume = GameObject::Create("Volume", &gate->transform());
    volume->tag = upgrade ? "ModUpgrade" : "ModDegrade";
    volume->layer = content::GameLayers::Trigger;
    // Spans y = 0 to 2.4, as its centre is at half the height, and is 0.6 deep against the arch's
    // depth scale of 0.3. As a trigger it reports the fish instead of blocking it.
    volume
        ->AddComponent<BoxCollider>(Vec3{kGateWidth, kGateHeight, 0.6f}, Vec3{0.0f, kGateHeight * 0.5f, 0.0f})
        ->SetIsTrigger(true);
    return gate;
}

Ref<GameObject> MakePickup(ModifierType type, const MaterialRef& material, const MaterialRef& bubble) {
    const int kind = static_cast<int>(type);
    auto pickup = GameObject::Create(std::string("Pickup_") + std::to_string(kind));
    pickup->layer = content::GameLayers::Trigger;
    // A sphere of 0.6 around y = 0.9 reaches from 0.3 to 1.5 above the track. Model and bubble sit
    // at the same 0.9, so the three must move together.
    pickup->AddComponent<SphereCollider>(kPickupRadius, Vec3{0.0f, 0.9f, 0.0f})->SetIsTrigger(true);
    // ModifierAsset makes a new Modifier on each call, so the pick-ups built here share none.
    pickup->AddComponent<ModifierController>()->modifier = ModifierAsset(type);
    auto model = GameObject::Create("Model", &pickup->transform());
    model->transform().SetLocalPosition({0.0f, 0.9f, 0.0f});
    model->transform().SetLocalScale({0.9f, 0.9f, 0.9f});
    model->AddComponent<MeshRenderer>(PickupMesh(kind), material);
    auto shell = GameObject::Create("Bubble", &pickup->transform());
    shell->transform().SetLocalPosition({0.0f, 0.9f, 0.0f});
    shell->transform().SetLocalScale(Vec3::One() * (kPickupRadius * 2.0f));
    shell->AddComponent<MeshRenderer>(MeshKind::Sphere, bubble);
    return pickup;
}

}  // namespace

// The radius is 0.35 of the form's length and ignores the model scale, so redrawing a fish larger
// leaves its collisions alone. A form out of range takes the nearest valid entry: -1 counts as 0.
float FishRadius(int form) {
    return kFishFormLengths[std::clamp(form, 0, kFishFormCount - 1)] * 0.35f;
}

// The clamp goes by kFishFormCount while the table has six entries, so the count must not grow
// without the table. The same goes for kFishHolderScales.
float FishModelScale(int form) {
    return kFishModelScales[std::clamp(form, 0, kFishFormCount - 1)];
}

namespace {
// Centre height of a model drawn at `scale`: at the collider's centre, or high enough that its
// lowest fin clears the track.
float HeightAtScale(int form, float scale, float colliderCentre) {
    constexpr float kClearance = 0.04f;
    // How far the lowest fin reaches below the model's centre at this scale. A drop of 0.5 at
    // scale 1.5 gives 0.75, so the centre must be at least 0.79 up: a collider centre of 0.6 is
    // raised to 0.79, one of 0.9 stays.
    const float drop = kFishFormDrops[std::clamp(form, 0, kFishFormCount - 1)] * scale;
    return std::max(colliderCentre, drop + kClearance);
}
}  // namespace

float FishModelHeight(int form, float colliderCentre) {
    return HeightAtScale(form, FishModelScale(form), colliderCentre);
}

float FishHolderHeight(int form, float colliderCentre) {
    return HeightAtScale(form, kFishHolderScales[std::clamp(form, 0, kFishFormCount - 1)], colliderCentre);
}

Ref<MeshRenderer> AddFishModel(Transform& holder, int form, float colliderCentre,
                               const MaterialRef& material) {
    auto look = GameObject::Create("Look", &holder);
    // Only this child is marked, not the holder: the holder's position still counts in the hash
    // and has to keep its height.
    look->AddComponent<PresentationOnly>();
    // Cancels the holder's height, so the model ends at its own: with the holder at 0.70 and the
    // model due at 0.62, the offset is -0.08. This relies on a holder at FishHolderHeight with
    // scale 1.
    look->transform().SetLocalPosition(
        {0.0f, FishModelHeight(form, colliderCentre) - FishHolderHeight(form, colliderCentre), 0.0f});
    look->transform().SetLocalScale(Vec3::One() * FishModelScale(form));
    return look->AddComponent<MeshRenderer>(FishFormMesh(form), material);
}

ModelBox FishModelBox(int form) {
    // Computed once, on the first call, because it builds the mesh of each form just to read its
    // bounds. Later calls only look up the result.
    static const auto boxes = [] {
        std::array<ModelBox, kFishFormCount> out{};
        for (int f = 0; f < kFishFormCount; ++f) {
            const MeshData mesh = BuildMesh(FishFormMesh(f));
            out[static_cast<size_t>(f)] = {mesh.boundsMin() * FishModelScale(f),
                                           mesh.boundsMax() * FishModelScale(f)};
        }
        return out;
    }();
    return boxes[static_cast<size_t>(std::clamp(form, 0, kFishFormCount - 1))];
}

Ref<GameObject> AddFishRing(Transform& parent, int form, MeshKind mesh, float across,
                            const MaterialRef& material) {
    // Just above the shadow; wide enough for the body, long enough for nose to tail.
    constexpr float kAboveTrack = 0.04f;
    const Vec3 size = FishModelBox(form).size();
    // The ring is at least 0.9 wide and never shorter than it is wide. A body 0.6 by 1.5 gets 0.9
    // by 1.5; one 1.0 by 0.8 gets 1.25 by 1.25.
    const float width = std::max(size.x * 1.25f, 0.9f), length = std::max(size.z * 1.0f, width);
    auto ring = GameObject::Create("Ring", &parent);
    ring->AddComponent<PresentationOnly>();
    ring->transform().SetLocalPosition({0.0f, kAboveTrack, 0.0f});
    // Dividing by the mesh's own width turns the wanted size into a scale: 0.9 wide from a mesh 2
    // across needs 0.45.
    ring->transform().SetLocalScale({width / across, 1.0f, length / across});
    ring->AddComponent<MeshRenderer>(mesh, material);
    return ring;
}

void AddFishShadow(Transform& parent, const MaterialRef& material, float width, float length) {
    // One patch whose mesh fades out to its rim.
    auto disc = GameObject::Create("Shadow", &parent);
    // Lower than the ring's 0.04, so the two flat meshes don't share a plane and flicker. The
    // shadow isn't marked presentation only, so moving it would change the hash of recorded runs.
    disc->transform().SetLocalPosition({0.0f, 0.02f, 0.0f});
    disc->transform().SetLocalScale({width, 1.0f, length});
    disc->AddComponent<MeshRenderer>(MeshKind::FishShadow, material);
}

// `modifiedValue` is set for speedUp alone; the other kinds keep the Modifier's default. Kinds
// without a case of their own get a time of 1.
std::shared_ptr<Modifier> ModifierAsset(ModifierType type) {
    auto asset = std::make_shared<Modifier>();
    asset->modifierSetup.modifierType = type;
    switch (type) {
        case ModifierType::freezScreen:
            asset->modifierSetup.modifiedTime = 0.5f;
            break;
        case ModifierType::speedUp:
            asset->modifierSetup.modifiedTime = 0.5f;
            asset->modifierSetup.modifiedValue = 1.0f;
            break;
        case ModifierType::sizedUp:
            asset->modifierSetup.modifiedTime = 3.0f;
            break;
        default:
            asset->modifierSetup.modifiedTime = 1.0f;
            break;
    }
    return asset;
}

ContentTemplates MakeContentTemplates(const Palette& palette) {
    ContentTemplates t;
    for (int form = 0; form < 6; ++form) {
        const auto kind = static_cast<FishKind>(form);
        // Copied out so that the lambda holds its own references and can run after `palette` has
        // gone.
        const MaterialRef material = palette.fish[form], shadow = palette.shadow, marker = palette.marker;
        t.fish[form] = MakePrefab(
            "Fish", [kind, material, shadow, marker] { return MakeFish(kind, material, shadow, marker); });
    }
    const MaterialRef up = palette.upgradeGate, down = palette.degradeGate;
    t.upgradeGate = MakePrefab("UpgradeGate", [up] { return MakeGate(true, up); });
    t.degradeGate = MakePrefab("DegradeGate", [down] { return MakeGate(false, down); });
    for (int kind = 0; kind < 6; ++kind) {
        const auto type = static_cast<ModifierType>(kind);
        const MaterialRef material = palette.pickup[kind], bubble = palette.pickupBubble;
        t.pickup[kind] =
            MakePrefab("Pickup", [type, material, bubble] { return MakePickup(type, material, bubble); });
    }
    return t;
}

// The index in the returned list is what a layout's `slot` means, so a change to the filter or the
// order moves the content of existing levels.
std::vector<Vec3> LevelContent::SlotCentres(const KxPlatformController& platforms) {
    std::vector<Vec3> slots;
    for (int id : {KxPlatformController::kStartPlatform, KxPlatformController::kMidPlatform,
                   KxPlatformController::kEndPlatform}) {
        // Laid-out pieces are the active children of their pool's container.
        for (Transform* piece : platforms.PoolOf(id).Container()->transform().children())
            if (piece->gameObject().activeInHierarchy()) slots.push_back(piece->position());
    }
    // Along the track; pieces level with each other by x, so that every standard library's sort
    // gives the same order.
    std::sort(slots.begin(), slots.end(), [](Vec3 a, Vec3 b) {
        // Pieces at (x 2, z 10), (x -2, z 10) and (x 0, z 5) come out as x 0, -2, 2. Comparing y
        // last leaves a tie only between identical positions, where the order makes no difference.
        if (a.z != b.z) return a.z < b.z;
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    });
    return slots;
}

void LevelContent::Start() {
    const std::vector<Vec3> slots = SlotCentres(*platforms);
    for (const auto& f : layout.fish) {
        const Ref<GameObject> fish = Place(*templates.fish[static_cast<int>(f.kind)], f.place, slots);
        // Place has already logged the entry it left out; the rest of the level still gets built.
        if (!fish) continue;
        // The player belongs to the scene, not to the template, so the link is made on each placed
        // fish.
        if (auto cue = fish->GetComponent<FishCue>()) cue->player = player;
    }
    for (const auto& g : layout.gates)
        Place(g.kind == GateKind::Upgrade ? *templates.upgradeGate : *templates.degradeGate, g.place, slots);
    for (const auto& p : layout.pickups) Place(*templates.pickup[static_cast<int>(p.kind)], p.place, slots);
}

Ref<GameObject> LevelContent::Place(const Prefab& prefab, const SlotPlace& place,
                                    const std::vector<Vec3>& slots) {
    // With five slots the last usable index is 4; slot 5 is left out with a warning.
    if (place.slot >= static_cast<int>(slots.size())) {
        Log::Warning(layout.name + ": slot " + std::to_string(place.slot) + " is beyond the track's " +
                     std::to_string(slots.size()) + " platforms; " + prefab.name() + " left out");
        return nullptr;
    }
    // The offset is along the track's axes and the height is the slot's own: slot (0, 0, 30) with
    // x 1 and z -2 gives (1, 0, 28).
    const Vec3 at = slots[static_cast<size_t>(place.slot)] + Vec3{place.x, 0.0f, place.z};
    return Instantiate(prefab, at, Quat::Identity());
}

}  // namespace scenes
