#include "scenes/track_templates.h"

#include <string>

#include "config/game_config.h"
#include "content/game_layers.h"
#include "content/mesh_kind.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/render_model/mesh_renderer.h"

namespace scenes {

using content::MeshKind;
using engine::BoxCollider;
using engine::GameObject;
using engine::MeshRenderer;
using engine::Ref;
using engine::Vec3;

namespace {

// A visual child: the mesh's unit box scaled to `size`, centred at `center` of the piece.
void AddMesh(GameObject& piece, MeshKind kind, const engine::MaterialRef& material, Vec3 size, Vec3 center,
             const char* name = "Mesh") {
    auto mesh = GameObject::Create(name, &piece.transform());
    mesh->transform().SetLocalPosition(center);
    mesh->transform().SetLocalScale(size);
    mesh->AddComponent<MeshRenderer>(kind, material);
}

// A solid slab on the track layer, its top at y = 0.
Ref<GameObject> MakeSlab(const char* name, MeshKind kind, const engine::MaterialRef& material, Vec3 size) {
    auto piece = GameObject::Create(name);
    piece->layer = content::GameLayers::Track;
    const Vec3 center{0.0f, -size.y * 0.5f, 0.0f};
    piece->AddComponent<BoxCollider>(size, center);
    AddMesh(*piece, kind, material, size, center);
    return piece;
}

}  // namespace

TrackTemplates MakeTrackTemplates(const GameConfig& config, const Palette& palette) {
    const float length = config.SinglePlatformLength;
    const Vec3 slab{kPlatformWidth, kPlatformThickness, length};
    auto platform = [palette, slab](const char* name, MeshKind mesh) {
        return engine::MakePrefab(
            name, [palette, slab, name, mesh] { return MakeSlab(name, mesh, palette.platform, slab); });
    };
    TrackTemplates t;
    // A run's first piece shows the drop before it, its last the warning before the next gap.
    t.startPlatform = platform("StartPlatform", MeshKind::PlatformStart);
    t.midPlatform = platform("MidPlatform", MeshKind::PlatformPiece);
    t.endPlatform = platform("EndPlatform", MeshKind::PlatformEnd);
    t.connector = engine::MakePrefab("Connector", [palette] {
        return MakeSlab("Connector", MeshKind::Connector, palette.connector,
                        {kConnectorWidth, kPlatformThickness * 0.6f, 1.0f});
    });
    return t;
}

Ref<GameObject> BuildFinalPlatform(const Palette& palette) {
    auto final = MakeSlab("FinalPlatform", MeshKind::FinishPlatform, palette.finish,
                          {kPlatformWidth, kPlatformThickness, kFinalPlatformLength});

    // Completes the level while the fish swims over the slab's far half.
    auto finish = GameObject::Create("FinishVolume", &final->transform());
    finish->tag = "Finish";
    finish->layer = content::GameLayers::Trigger;
    finish->transform().SetLocalPosition({0.0f, 1.0f, kFinalPlatformLength * 0.25f});
    finish->AddComponent<BoxCollider>(Vec3{kPlatformWidth, 2.0f, kFinalPlatformLength * 0.5f})
        ->SetIsTrigger(true);

    // The ribbon across the finish line, torn when the fish has passed it.
    auto ribbon = GameObject::Create("FinishRibbon", &final->transform());
    ribbon->tag = "FinishPoint";
    ribbon->layer = content::GameLayers::Trigger;
    ribbon->transform().SetLocalPosition({0.0f, 1.0f, -kFinalPlatformLength * 0.25f});
    ribbon->AddComponent<BoxCollider>(Vec3{kPlatformWidth, 2.0f, 0.4f})->SetIsTrigger(true);
    AddMesh(*ribbon, MeshKind::Cube, palette.finish, {kPlatformWidth, 0.15f, 0.1f}, {0.0f, 0.6f, 0.0f},
            "Ribbon");
    return final;
}

}  // namespace scenes
