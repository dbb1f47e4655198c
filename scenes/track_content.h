// What stands on the track: the fish of each kind (tagged "Npc"), upgrade and degrade gates and the
// pick-ups of each kind, as templates, and the component that places a level's layout on the
// platform slots once the track has been generated.
#pragma once

#include <memory>

#include "kit/fish_events/fish_kind.h"
#include "kit/fish_events/modifier_type.h"
#include "platform/core/objects.h"
#include "scenes/level_layout.h"
#include "scenes/palette.h"

class KxPlatformController;
class Modifier;

namespace scenes {

struct ContentTemplates {
    engine::PrefabRef fish[6];
    engine::PrefabRef upgradeGate;
    engine::PrefabRef degradeGate;
    engine::PrefabRef pickup[6];
};

ContentTemplates MakeContentTemplates(const Palette& palette);

// Radius of the body collider of a fish of form `form` (0..5) on the track.
float FishRadius(int form);

// Fish models are drawn larger than their meshes so that even the smallest form reads on a phone
// screen from the chase camera; the small forms most, so that the largest still leaves the track
// ahead in view. Colliders keep the mesh sizes.
inline constexpr float kFishModelScales[6] = {1.5f, 1.45f, 1.35f, 1.25f, 1.2f, 1.1f};
float FishModelScale(int form);
// Height of a fish model's centre above the fish's origin (on the track): at its collider's centre
// `colliderCentre`, or higher where the larger-than-life model would reach into the track.
float FishModelHeight(int form, float colliderCentre);
// A soft dark patch on the track under a fish, `width` across and `length` long, as a child of
// `parent` (whose origin is on the track).
void AddFishShadow(engine::Transform& parent, const engine::MaterialRef& material, float width, float length);

// The designer values of each pick-up kind.
std::shared_ptr<Modifier> ModifierAsset(ModifierType type);

// Places the level's fish, gates and pick-ups on the generated track. It starts after the game
// manager (it is created after it, and components start in the order they were created), so the
// track is laid out when it reads the platform slots.
class LevelContent : public engine::Component {
  public:
    engine::Ref<KxPlatformController> platforms;
    LevelLayout layout;
    ContentTemplates templates;

    void Start() override;

    // World centre of the top of each platform slot (start, middle and end pieces), nearest first.
    static std::vector<engine::Vec3> SlotCentres(const KxPlatformController& platforms);

  private:
    void Place(const engine::Prefab& prefab, const SlotPlace& place, const std::vector<engine::Vec3>& slots);
};

}  // namespace scenes
