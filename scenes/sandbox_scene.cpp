/*
 * Assembles a small test scene and registers it with the scene manager. BuildSandboxScene makes
 * light, floor, a driven body with model and camera, then gives a hand-written layout and three
 * slot centres to SceneryBuilder, the same path a level's scenery takes. The layout does not pass
 * through the parser, so its slots and chain indices must be valid as written.
 */
#include "scenes/sandbox_scene.h"

#include "content/mesh_kind.h"
#include "fish/player_movement.h"
#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/render_model/camera.h"
#include "platform/render_model/light.h"
#include "platform/render_model/mesh_renderer.h"
#include "scenes/palette.h"
#include "scenes/player_builder.h"
#include "scenes/scenery_builder.h"

namespace scenes {

using namespace engine;
using namespace content;

namespace {

constexpr float kSlotLength = 10.0f;

// One of each mover, on three slots in a row along z.
SceneryLayout SandboxScenery() {
    SceneryLayout s;
    // Points are offsets from the slot's centre: slot 1 lies at z = 10, so the first point ends up
    // at (-2.5, 0.3, 7).
    s.chains.push_back({"left", 1, {{-2.5f, 0.3f, -3}, {-3, 0.8f, 4}, {-5, 0.5f, 6}, {-5.5f, 0.0f, -2}}});
    s.chains.push_back({"right", 2, {{2.5f, 0.8f, -4}, {5, 1.2f, 0}, {3, 0.6f, 5}}});
    SceneryMover school{SceneryKind::Fish, 1, {-3.5f, 0.0f, 0.0f}};
    school.count = 5;
    school.distanceOffSet = 6.0f;
    s.movers.push_back(school);
    SceneryMover turtle{SceneryKind::Turtle};
    // Chains are referred to by their position in s.chains: 0 is "left" and 1 is "right".
    // Reordering the pushes above would swap the routes of turtle and ray.
    turtle.chain = 0;
    turtle.speed = 1.5f;
    s.movers.push_back(turtle);
    SceneryMover ray{SceneryKind::Ray};
    ray.chain = 1;
    ray.speed = 2.5f;
    ray.sequence = false;
    ray.random = true;
    s.movers.push_back(ray);
    s.movers.push_back({SceneryKind::Starfish, 0, {3.0f, -0.9f, 3.0f}, 0.0f, 1.0f, 1, 50.0f});
    s.movers.push_back({SceneryKind::Shell, 0, {-3.0f, -0.9f, 4.0f}, 0.0f, 1.0f, 1, 30.0f});
    SceneryMover coral{SceneryKind::Coral, 1, {5.0f, -1.0f, 2.0f}};
    coral.angles = {0.0f, 0.4f, 0.0f};
    s.movers.push_back(coral);
    s.movers.push_back({SceneryKind::Urchin, 2, {3.5f, -1.0f, 0.0f}, 0.0f, 1.0f, 1, 40.0f});
    s.movers.push_back({SceneryKind::Bubbles, 1, {2.5f, 1.5f, 0.0f}});
    s.movers.push_back({SceneryKind::Light, 2, {-5.0f, -1.0f, 3.0f}});
    return s;
}

}  // namespace

void BuildSandboxScene() {
    const Palette palette = MakePalette();
    ConfigureLevelPhysics();
    GameObject::Create("Sun")->transform().SetRotation(Quat::Euler(50.0f, -30.0f, 0.0f));
    // The creation line keeps no reference, so the light is attached by finding the object by its
    // name.
    FindGameObject("Sun")->AddComponent<Light>();
    auto floor = GameObject::Create("SeaFloor");
    floor->transform().SetPosition({0.0f, -1.5f, 10.0f});
    floor->transform().SetLocalScale({40.0f, 1.0f, 60.0f});
    floor->AddComponent<MeshRenderer>(MeshKind::SeaFloor, palette.seaFloor);

    // The keyboard-driven test object, with the camera riding behind and above it.
    auto body = GameObject::Create("MovingBody");
    body->AddComponent<PlayerMovement>()->speed = 4.0f;
    auto model = GameObject::Create("Model", &body->transform());
    model->AddComponent<MeshRenderer>(FishFormMesh(1), palette.fish[1]);
    // Camera and model are children of the moving body and follow it without any script. From 5 up
    // and 9 back, a pitch of 22 degrees meets the body's height about 12.4 units ahead, some 3.4
    // in front of the fish.
    auto camera = GameObject::Create("Camera", &body->transform());
    camera->tag = "MainCamera";
    camera->transform().SetLocalPosition({0.0f, 5.0f, -9.0f});
    camera->transform().SetLocalRotation(Quat::Euler(22.0f, 0.0f, 0.0f));
    camera->AddComponent<Camera>();

    SceneryBuilder builder;
    builder.looks = MakeSceneryLooks();
    // The sprites receive the camera while they are being built, so it is set before Build.
    builder.cam = camera;
    builder.levelName = "Sandbox";
    builder.Build(SandboxScenery(), {{0, 0, 0}, {0, 0, kSlotLength}, {0, 0, 2 * kSlotLength}});
}

int RegisterSandboxScene() {
    // The count before registering is the next free index. Call this after the game's scenes are
    // registered, or the sandbox takes an index one of them expects; a second call registers a
    // second entry.
    const int index = SceneManager::sceneCountInBuildSettings();
    SceneManager::RegisterScene(index, "Sandbox", [] { BuildSandboxScene(); });
    return index;
}

}  // namespace scenes
