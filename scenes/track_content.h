// What stands on the track: the fish of each kind (tagged "Npc"), upgrade and degrade gates and the
// pick-ups of each kind, as templates, and the component that places a level's layout on the
// platform slots once the track has been generated.
#pragma once

#include <memory>

#include "content/mesh_kind.h"
#include "kit/fish_events/fish_kind.h"
#include "kit/fish_events/modifier_type.h"
#include "platform/core/objects.h"
#include "scenes/level_layout.h"
#include "scenes/palette.h"

class InteractionController;
class KxPlatformController;
class Modifier;

namespace engine {
class MeshRenderer;
}  // namespace engine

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

// Fish models are drawn at their own scale, apart from their colliders (which keep the mesh sizes):
// large enough that the smallest form reads on a phone screen from the chase camera, and each form
// visibly bigger than the one before, as the chase camera sees it (the flat, tall angelfish and the
// slim swordfish are drawn up, the round puffer down).
inline constexpr float kFishModelScales[6] = {1.25f, 0.97f, 1.2f, 0.77f, 1.68f, 1.29f};
float FishModelScale(int form);
// The box around a fish form's model as drawn: its mesh's bounds times its model scale, about the
// model's centre.
struct ModelBox {
    engine::Vec3 min, max;
    engine::Vec3 size() const { return max - min; }
};
ModelBox FishModelBox(int form);
// Height of a fish model's centre above the fish's origin (on the track): at its collider's centre
// `colliderCentre`, or higher where the larger-than-life model would reach into the track.
float FishModelHeight(int form, float colliderCentre);

// Every fish model hangs under a holder object, which is what the form's activation and the racer's
// poses move. The holders keep the heights the models had when they were drawn at these earlier
// scales, because recorded runs hash every object's local position; the drawn model (marked
// presentation only, which the hash leaves out) takes its own scale and height below the holder.
inline constexpr float kFishHolderScales[6] = {1.5f, 1.45f, 1.35f, 1.25f, 1.2f, 1.1f};
float FishHolderHeight(int form, float colliderCentre);
// The drawn model of `form` under `holder`, which stands at FishHolderHeight(form, colliderCentre).
engine::Ref<engine::MeshRenderer> AddFishModel(engine::Transform& holder, int form, float colliderCentre,
                                               const engine::MaterialRef& material);
// A soft dark patch on the track under a fish, `width` across and `length` long, as a child of
// `parent` (whose origin is on the track).
void AddFishShadow(engine::Transform& parent, const engine::MaterialRef& material, float width, float length);
// A flat mark of mesh `mesh` on the track around a fish of form `form`, as a child of `parent`
// (whose origin is on the track), sized to ring the model; `across` is the mesh's own width.
engine::Ref<engine::GameObject> AddFishRing(engine::Transform& parent, int form, content::MeshKind mesh,
                                            float across, const engine::MaterialRef& material);

// The designer values of each pick-up kind.
std::shared_ptr<Modifier> ModifierAsset(ModifierType type);

// Places the level's fish, gates and pick-ups on the generated track. It starts after the game
// manager (it is created after it, and components start in the order they were created), so the
// track is laid out when it reads the platform slots.
class LevelContent : public engine::Component {
  public:
    engine::Ref<KxPlatformController> platforms;
    // The player's fish, whose kind the fish's edible and danger marks follow.
    engine::Ref<InteractionController> player;
    LevelLayout layout;
    ContentTemplates templates;

    void Start() override;

    // World centre of the top of each platform slot (start, middle and end pieces), nearest first.
    static std::vector<engine::Vec3> SlotCentres(const KxPlatformController& platforms);

  private:
    engine::Ref<engine::GameObject> Place(const engine::Prefab& prefab, const SlotPlace& place,
                                          const std::vector<engine::Vec3>& slots);
};

}  // namespace scenes
