/*
 * Sets up a fixed camera, a light, a sea floor and a still display of the fish forms, then adds
 * the loader's menus in front. Nothing here moves or changes scene; that is left to the components
 * the menus bring with them.
 */
#include "scenes/loader_scene.h"

#include "content/mesh_kind.h"
#include "platform/core/objects.h"
#include "platform/render_model/camera.h"
#include "platform/render_model/light.h"
#include "platform/render_model/mesh_renderer.h"
#include "scenes/loader_menus.h"
#include "scenes/palette.h"

namespace scenes {

using namespace engine;
using namespace content;

void BuildLoaderScene() {
    const Palette palette = MakePalette();
    auto camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform().SetPosition({0.0f, 4.0f, -12.0f});
    camera->transform().SetRotation(Quat::Euler(12.0f, 0.0f, 0.0f));
    camera->AddComponent<Camera>();
    GameObject::Create("Sun")->AddComponent<Light>()->transform().SetRotation(
        Quat::Euler(50.0f, -30.0f, 0.0f));

    auto floor = GameObject::Create("SeaFloor");
    floor->transform().SetPosition({0.0f, -3.0f, 20.0f});
    floor->transform().SetLocalScale({60.0f, 1.0f, 80.0f});
    floor->AddComponent<MeshRenderer>(MeshKind::SeaFloor, palette.seaFloor);
    // The six forms, the chain the player climbs: the three small ones in front, the three large
    // ones behind and higher, all inside a portrait screen's width.
    for (int form = 0; form < kFishFormCount; ++form) {
        const int column = form % 3;
        // Forms 0 to 2 make the front row and 3 to 5 the back one, with the column restarting at 0
        // in each.
        const bool back = form >= 3;
        auto fish = GameObject::Create("Form");
        // Column 1 is centred. Form 0 lands at (-2.3, 0.4, 4) and form 5 at (3.4, 2.2, 10); the
        // back row is spaced wider because it is farther from the camera, which stands at z = -12.
        fish->transform().SetPosition(
            {(column - 1) * (back ? 3.4f : 2.3f), back ? 2.2f : 0.4f, back ? 10.0f : 4.0f});
        fish->transform().SetRotation(Quat::Euler(0.0f, 90.0f, 0.0f));
        fish->AddComponent<MeshRenderer>(FishFormMesh(form), palette.fish[form]);
    }
    BuildLoaderMenus();
}

}  // namespace scenes
