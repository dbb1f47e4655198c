/*
 * Draws pick-up icons out of boxes and circles and assembles the objects that a PickupFeedback
 * component works with: a pop-up, timer slots, sounds and a shield sphere. A kind is a plain
 * number that indexes the badge colours, drawings, pop-up icons, sounds and slots alike, and it is
 * cast to ModifierType, so all of them must keep the same order. Everything is created up front,
 * marked as presentation only, and then switched off.
 */
#include "scenes/pickup_hud.h"

#include <algorithm>
#include <string>

#include "content/game_sounds.h"
#include "content/mesh_kind.h"
#include "platform/audio/audio_source.h"
#include "platform/render_model/material.h"
#include "platform/render_model/mesh_renderer.h"
#include "replay/marks/presentation_only.h"
#include "scenes/ui_style.h"

namespace scenes {

using namespace engine;
using namespace ui;
using replay::PresentationOnly;

namespace {

constexpr float kPopIconSize = 130.0f;
constexpr Vec2 kPopNameSize{520.0f, 90.0f};
constexpr float kSlotIconSize = 96.0f;
constexpr Vec2 kSlotSize{240.0f, 110.0f};
constexpr Vec2 kSlotTimerSize{120.0f, 26.0f};
// Under the score, down the left edge: clear of the lane ahead in the middle of the screen.
constexpr float kSlotTop = -(layout::kTopBarHeight + 200.0f);

// Each kind's badge colour, after the pick-up's model: ice, purple, slime green, yellow, blue, red.
constexpr Rgba kBadge[PickupFeedback::kKinds] = {{0.20f, 0.55f, 0.80f, 1.0f}, {0.45f, 0.20f, 0.65f, 1.0f},
                                                 {0.20f, 0.50f, 0.20f, 1.0f}, {0.85f, 0.45f, 0.05f, 1.0f},
                                                 {0.10f, 0.25f, 0.65f, 1.0f}, {0.70f, 0.10f, 0.10f, 1.0f}};
constexpr Rgba kIce{0.80f, 0.97f, 1.0f, 1.0f};
constexpr Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Adds one piece of an icon. `at` and `extent` are fractions of `size`, measured from the icon's
// centre, so one drawing serves every icon size: at size 130, an extent of 0.62 by 0.08 becomes
// 80.6 by 10.4 units. `turn` is in degrees.
Ref<Image> Shape(Transform& icon, float size, Vec2 at, Vec2 extent, Rgba colour, float turn = 0.0f,
                 const char* sprite = "") {
    auto box = Box("Shape", icon, anchor::kCentre, {at.x * size, at.y * size},
                   {extent.x * size, extent.y * size}, colour, sprite);
    if (turn != 0.0f) box->transform().SetLocalEulerAngles({0, 0, turn});
    return box;
}

// An arrow along x (pointing right when `dir` is 1), centred at `at`.
void Arrow(Transform& icon, float size, Vec2 at, float dir, Rgba colour) {
    // The shaft sits 0.06 behind the centre to leave room for the head: with `dir` 1 it spans
    // -0.24 to 0.12 around `at.x`.
    Shape(icon, size, {at.x - dir * 0.06f, at.y}, {0.36f, 0.09f}, colour);
    // The two barbs slope towards each other and meet about 0.2 ahead of the centre. Multiplying
    // the angle by `dir` mirrors the head when the arrow points left.
    Shape(icon, size, {at.x + dir * 0.12f, at.y + 0.055f}, {0.2f, 0.08f}, colour, dir * -40.0f);
    Shape(icon, size, {at.x + dir * 0.12f, at.y - 0.055f}, {0.2f, 0.08f}, colour, dir * 40.0f);
}

// The drawings rely on later shapes covering earlier ones, so the order within a case matters:
// rims and bodies come first, spots and cores last.
void DrawKind(Transform& icon, int kind, float s) {
    switch (kind) {
        case 0:  // a snowflake round an ice core
            // Each bar passes through the centre and makes two opposite arms, so three bars 60
            // degrees apart give six.
            for (float turn : {0.0f, 60.0f, 120.0f}) Shape(icon, s, {0, 0}, {0.62f, 0.08f}, kIce, turn);
            Shape(icon, s, {0, 0}, {0.18f, 0.18f}, kWhite, 0.0f, "circle");
            break;
        case 1:  // two opposite arrows
            Arrow(icon, s, {0.0f, 0.12f}, -1.0f, {0.90f, 0.75f, 1.0f, 1.0f});
            Arrow(icon, s, {0.0f, -0.12f}, 1.0f, {1.0f, 0.60f, 0.90f, 1.0f});
            break;
        case 2:  // a lumpy blob of slime
            Shape(icon, s, {0.0f, -0.03f}, {0.42f, 0.38f}, {0.45f, 0.92f, 0.35f, 1.0f}, 0.0f, "circle");
            Shape(icon, s, {-0.16f, 0.1f}, {0.22f, 0.22f}, {0.45f, 0.92f, 0.35f, 1.0f}, 0.0f, "circle");
            Shape(icon, s, {0.15f, 0.13f}, {0.18f, 0.18f}, {0.45f, 0.92f, 0.35f, 1.0f}, 0.0f, "circle");
            Shape(icon, s, {-0.07f, 0.02f}, {0.08f, 0.08f}, kWhite, 0.0f, "circle");
            break;
        case 3:  // a lightning bolt
            // Both strokes lean the same way on opposite sides of the centre, and the flat bar
            // across the middle joins them into a zigzag.
            Shape(icon, s, {0.06f, 0.13f}, {0.12f, 0.36f}, {1.0f, 0.93f, 0.2f, 1.0f}, -28.0f);
            Shape(icon, s, {-0.06f, -0.13f}, {0.12f, 0.36f}, {1.0f, 0.93f, 0.2f, 1.0f}, -28.0f);
            Shape(icon, s, {0.0f, 0.0f}, {0.26f, 0.09f}, {1.0f, 0.93f, 0.2f, 1.0f}, 0.0f);
            break;
        case 4:  // a crest: a light rim round a blue shield
            // The outline is drawn twice, white and then smaller in blue. The upper box is 0.5
            // wide against 0.38, which leaves 0.06 of rim on each side, and the square turned on
            // its corner forms the point below.
            Shape(icon, s, {0.0f, 0.1f}, {0.5f, 0.32f}, kWhite);
            Shape(icon, s, {0.0f, -0.06f}, {0.36f, 0.36f}, kWhite, 45.0f);
            Shape(icon, s, {0.0f, 0.1f}, {0.38f, 0.24f}, {0.25f, 0.5f, 1.0f, 1.0f});
            Shape(icon, s, {0.0f, -0.05f}, {0.27f, 0.27f}, {0.25f, 0.5f, 1.0f, 1.0f}, 45.0f);
            break;
        default:  // a red spotted mushroom
            // The stalk reaches up to -0.02 and the cap starts at -0.11, so the cap, drawn second,
            // hides the joint.
            Shape(icon, s, {0.0f, -0.17f}, {0.16f, 0.3f}, {0.96f, 0.9f, 0.8f, 1.0f}, 0.0f, kRounded);
            Shape(icon, s, {0.0f, 0.06f}, {0.6f, 0.34f}, {0.95f, 0.2f, 0.15f, 1.0f}, 0.0f, "circle");
            Shape(icon, s, {-0.13f, 0.1f}, {0.09f, 0.09f}, kWhite, 0.0f, "circle");
            Shape(icon, s, {0.12f, 0.13f}, {0.08f, 0.08f}, kWhite, 0.0f, "circle");
            Shape(icon, s, {0.02f, 0.0f}, {0.07f, 0.07f}, kWhite, 0.0f, "circle");
            break;
    }
}

// The bubble round a shielded fish: a see-through blue sphere, a little larger than the body.
Ref<GameObject> BuildShield(const PlayerObjects& player) {
    // A child of the moving body, so it travels with the fish without code of its own.
    auto shield = GameObject::Create("Shield", &player.movingBody->transform());
    shield->transform().SetLocalPosition({0.0f, 0.55f, 0.0f});
    shield->transform().SetLocalScale(Vec3::One() * 1.9f);
    // Made on the first call and then shared by every shield built later, unlike the palette's
    // materials, which are made afresh for each scene.
    static const MaterialRef material = [] {
        MaterialRef m = MakeMaterial("Shield", Rgba(0.45f, 0.80f, 1.0f, 0.33f));
        m->emission = 0.45f;
        m->smoothness = 0.9f;
        return m;
    }();
    shield->AddComponent<MeshRenderer>(content::MeshKind::Sphere, material);
    // Marked here because the shield hangs from the player's body, outside the HUD tree that
    // BuildPickupHud marks.
    PresentationOnly::MarkTree(*shield);
    return shield;
}

}  // namespace

Ref<GameObject> BuildPickupIcon(Transform& parent, int kind, float size) {
    // Keeps the colour lookup below in range: -1 gives icon 0, and 9 gives icon 5.
    const int k = std::clamp(kind, 0, PickupFeedback::kKinds - 1);
    auto badge = Box("PickupIcon" + std::to_string(k), parent, anchor::kCentre, {0, 0}, {size, size},
                     {0.02f, 0.08f, 0.20f, 0.85f}, "circle");
    // Smaller than the dark disc behind it, so a dark ring stays visible: at size 130 it is 111.8
    // wide, leaving 9.1 on each side.
    Box("Badge", badge->transform(), anchor::kCentre, {0, 0}, {size * 0.86f, size * 0.86f}, kBadge[k],
        "circle");
    DrawKind(badge->transform(), k, size);
    return badge->gameObject().SelfRef();
}

// Needs player.movingBody to be set already, since it is both the feedback's target and the
// shield's parent.
Ref<PickupFeedback> BuildPickupHud(Transform& hud, const PlayerObjects& player) {
    auto holder = Group("PickupFeedback", hud, anchor::kStretch, {0, 0}, {0, 0});
    auto feedback = holder->gameObject().AddComponent<PickupFeedback>();
    feedback->target = player.movingBody;
    feedback->slotTop = kSlotTop;

    auto pop =
        Group("PickupPop", holder->transform(), anchor::kCentre, {0, 0}, {kPopNameSize.x, kPopIconSize});
    feedback->pop = pop->gameObject().SelfRef();
    // The icons all sit at the pop-up's centre, so they would cover one another if more than one
    // were active.
    for (int k = 0; k < PickupFeedback::kKinds; ++k)
        feedback->popIcons[static_cast<size_t>(k)] = BuildPickupIcon(pop->transform(), k, kPopIconSize);
    // Placed 65 + 40 = 105 units below the icon's centre; with a height of 90, its box begins at
    // -60, right by the icon's lower edge at -65.
    feedback->popName =
        Label("PickupName", pop->transform(), anchor::kCentre, {0.0f, -(kPopIconSize * 0.5f + 40.0f)},
              kPopNameSize, "", font::kHeading, palette::kHeading);
    feedback->popName->outline = 0.07f;

    for (int k = 0; k < PickupFeedback::kKinds; ++k) {
        const auto kind = static_cast<ModifierType>(k);
        // Added before the duration check, so a kind without a timer still gets its sound.
        feedback->sounds[static_cast<size_t>(k)] =
            holder->gameObject().AddComponent<AudioSource>(content::GameSounds::Pickup(k));
        if (PickupFeedback::ShownSeconds(kind, 1.0f) == 0.0f) continue;  // nothing lasts
        auto slot = Group("PickupTimer" + std::to_string(k), holder->transform(), anchor::kTopLeft,
                          {layout::kMargin, kSlotTop}, kSlotSize);
        auto iconHolder =
            Group("Icon", slot->transform(), anchor::kLeft, {0, 0}, {kSlotIconSize, kSlotIconSize});
        BuildPickupIcon(iconHolder->transform(), k, kSlotIconSize);
        Bar timer = MakeBar("Timer", slot->transform(), anchor::kLeft, {kSlotIconSize + 12.0f, 0.0f},
                            kSlotTimerSize, palette::kHeading);
        // The bar works as a fraction from 0 to 1 and starts full; setting it without notifying
        // keeps change listeners from running during the build.
        timer.slider->minValue = 0.0f;
        timer.slider->maxValue = 1.0f;
        timer.slider->SetValueWithoutNotify(1.0f);
        feedback->slots[static_cast<size_t>(k)] = {slot->gameObject().SelfRef(), timer.slider};
    }
    feedback->shield = BuildShield(player);
    // Called once the pop-up, icons and slots are all in the tree, so that the marking covers
    // them.
    PresentationOnly::MarkTree(holder->gameObject());
    // Nothing shows until a pick-up is taken (the HUD, and with it the feedback, wakes with the run).
    feedback->pop->SetActive(false);
    // A kind that does not last was skipped above and left its slot's root null, hence the check.
    for (const auto& slot : feedback->slots)
        if (slot.root) slot.root->SetActive(false);
    feedback->shield->SetActive(false);
    return feedback;
}

}  // namespace scenes
