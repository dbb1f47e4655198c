#include "content/content_catalog.h"

#include "content/fish_motion.h"
#include "content/game_layers.h"
#include "content/mesh_kind.h"
#include "content/procedural_meshes.h"
#include "platform/render_model/mesh_catalog.h"

namespace content {

namespace {

// Pick-ups sway in their bubbles to catch the eye, each in its own time (from where it is), so that
// a row of them does not move as one. Flat ones never turn edge-on.
constexpr engine::MeshMotion kPickupSway{
    .swayDegrees = 35.0f, .swaySpeed = 2.2f, .swayPhaseX = 1.3f, .swayPhaseZ = 0.7f};

engine::MeshMotion MotionOf(MeshKind kind) {
    const int form = static_cast<int>(kind) - static_cast<int>(MeshKind::FishForm0);
    if (form >= 0 && form < kFishFormCount)
        return {.animate = FishMotionFor, .waveLength = kFishFormLengths[form]};
    const int pickup = static_cast<int>(kind) - static_cast<int>(MeshKind::PickupFreeze);
    if (pickup >= 0 && pickup < kPickupKindCount) return kPickupSway;
    // Decorative fish swim with the idle wave of a fish without an animator.
    if (kind == MeshKind::ReefFish) return {.animate = FishMotionFor, .waveLength = kReefFishLength};
    return {};
}

}  // namespace

void RegisterContent() {
    static const bool registered = [] {
        RegisterGameLayers();
        // The primitives are the engine's own already.
        for (int i = static_cast<int>(engine::PrimitiveMesh::Count); i < static_cast<int>(MeshKind::Count);
             ++i) {
            const auto kind = static_cast<MeshKind>(i);
            engine::MeshCatalog::Add(kind, {.name = MeshKindName(kind),
                                            .build = [kind] { return BuildMesh(kind); },
                                            .motion = MotionOf(kind)});
        }
        return true;
    }();
    (void)registered;
}

}  // namespace content
