/*
 * Assembles a racing fish in two steps. BuildRacerBody makes the root and the physics body, and
 * BuildRacerModel then hangs the visuals, the animator and the form models under the transform it
 * is given, normally that body's. Both size their parts from kRacerBodyRadius, so models and
 * collider stay matched. Each animator runs on the one controller from FishAnimatorController.
 */
#include "scenes/racer_parts.h"

#include "content/mesh_kind.h"
#include "fish/fish_trasnformations.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render_model/mesh_renderer.h"
#include "scenes/track_content.h"

namespace scenes {

using namespace engine;
using namespace content;

std::shared_ptr<AnimatorController> FishAnimatorController() {
    // Built on the first call and kept for the life of the program, so a change to it reaches
    // every racer.
    static std::shared_ptr<AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>("Fish");
        c->AddInteger("MovementType");
        c->AddInteger("DeathType");
        for (const char* t : {"Idle", "Run", "Death", "DiveStart", "DiveEnd", "Fall"}) c->AddTrigger(t);
        c->AddState("Idle", 2.0f, true);
        c->AddState("Run", 0.6f, true);
        c->AddState("Fall", 1.0f, false);
        c->AddState("Death", 1.0f, false);
        c->AddState("Victory", 1.5f, true);
        c->AddAnyStateTransition("Idle").If("Idle").ToSelf();
        c->AddAnyStateTransition("Run").If("Run");
        c->AddAnyStateTransition("Fall").If("Fall");
        c->AddAnyStateTransition("Death").If("Death");
        // Victory has no trigger: it is entered while the MovementType integer equals 3.
        c->AddAnyStateTransition("Victory").Equals("MovementType", 3);
        return c;
    }();
    return controller;
}

RacerBody BuildRacerBody(const std::string& name, const std::string& tag, int layer) {
    RacerBody out;
    out.root = GameObject::Create(name);
    out.moving = GameObject::Create("MovingBody", &out.root->transform());
    out.moving->tag = tag;
    out.moving->layer = layer;
    out.rigidbody = out.moving->AddComponent<Rigidbody>(1.0f);
    out.rigidbody->SetConstraints(RigidbodyConstraints::FreezeRotation);
    // Raising the centre by the radius makes the sphere span 0 to 0.90 above the origin, so the
    // body's origin lies at track level.
    out.collider =
        out.moving->AddComponent<SphereCollider>(kRacerBodyRadius, Vec3{0.0f, kRacerBodyRadius, 0.0f});
    return out;
}

RacerModel BuildRacerModel(Transform& moving, const Palette& palette, int shownForm) {
    RacerModel out;
    out.visuals = GameObject::Create("Visuals", &moving);
    out.character = GameObject::Create("Character", &out.visuals->transform());
    out.animator = out.character->AddComponent<Animator>();
    out.animator->SetController(FishAnimatorController());

    // One model per form, smallest to largest, as the fish on the track.
    out.transformations = std::make_shared<FishTrasnformations>();
    for (int form = 0; form < kFishFormCount; ++form) {
        auto model = GameObject::Create("Form" + std::to_string(form), &out.character->transform());
        model->transform().SetLocalPosition({0.0f, FishHolderHeight(form, kRacerBodyRadius), 0.0f});
        auto renderer = AddFishModel(model->transform(), form, kRacerBodyRadius, palette.fish[form]);
        // Kept whichever form is shown, because the player's colour controller tints this
        // renderer.
        if (form == 0) out.firstFormRenderer = renderer;
        // All forms are built up front and hidden ones merely deactivated; a shownForm outside the
        // range leaves none active.
        model->SetActive(form == shownForm);
        out.forms.push_back(model);
        // Both lists are filled in the same order, so a form number is also its index in each.
        out.transformations->fishes.push_back({model, static_cast<FishKind>(form), form});
    }
    return out;
}

}  // namespace scenes
