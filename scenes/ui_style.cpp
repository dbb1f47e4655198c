/*
 * Builds the menus' styled elements by stacking small helpers. Place writes a rectangle's anchors,
 * size and position, Group creates an object and places it, and Box and Label add an image or a
 * text to a Group. Buttons, bars, balances and modals are put together from those. The builders
 * return references to the parts a caller goes on to change, while the click listeners made here
 * hold their targets weakly.
 */
#include "scenes/ui_style.h"

#include "content/game_sounds.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/ui_objects.h"

namespace scenes::ui {

using engine::RectTransform;
using engine::Ref;
using engine::Transform;

std::function<void()> Shows(const Ref<engine::GameObject>& panel, bool active) {
    std::weak_ptr<engine::GameObject> weak = panel.Shared();
    return [weak, active] {
        // Does nothing once the panel's memory is released; the lock keeps it alive for the length
        // of the call.
        if (auto held = weak.lock()) Ref<engine::GameObject>(std::move(held))->SetActive(active);
    };
}

// Reaches only the buttons that exist now, so call it after the whole menu under `root` is built,
// and once: a second call would add another source and a second click to each button.
void AddClickSounds(engine::GameObject& root) {
    auto click = root.AddComponent<engine::AudioSource>(content::GameSounds::Click());
    std::weak_ptr<engine::AudioSource> weak = click.Shared();
    for (const auto& button : root.GetComponentsInChildren<engine::Button>(true))
        button->onClick.AddListener([weak] {
            // A successful lock only says that something still holds the source; IsAlive also
            // rules out one already destroyed, so a late click stays silent.
            if (auto source = weak.lock(); source && source->IsAlive()) source->Play();
        });
}

// On a stretched axis `size` is a difference: -12 in a parent 600 wide gives 588.
void Place(RectTransform& rect, const Anchor& anchor, Vec2 position, Vec2 size) {
    rect.anchorMin = anchor.min;
    rect.anchorMax = anchor.max;
    rect.pivot = anchor.pivot;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
}

Ref<RectTransform> Group(std::string name, Transform& parent, const Anchor& anchor, Vec2 position,
                         Vec2 size) {
    auto rect = engine::CreateUiObject(std::move(name), parent);
    Place(*rect, anchor, position, size);
    return rect;
}

Ref<engine::Image> Box(std::string name, Transform& parent, const Anchor& anchor, Vec2 position, Vec2 size,
                       Rgba colour, const char* sprite, bool catchesPointer) {
    auto rect = Group(std::move(name), parent, anchor, position, size);
    auto image = rect->gameObject().AddComponent<engine::Image>();
    image->color = colour;
    image->sprite = sprite;
    image->raycastTarget = catchesPointer;
    return image;
}

Ref<engine::Text> Label(std::string name, Transform& parent, const Anchor& anchor, Vec2 position, Vec2 size,
                        std::string text, int32_t fontSize, Rgba colour, engine::TextAnchor alignment) {
    auto rect = Group(std::move(name), parent, anchor, position, size);
    auto label = rect->gameObject().AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->color = colour;
    label->alignment = alignment;
    // A caption covers its whole button, so as a raycast target it would take the pointer from the
    // button beneath.
    label->raycastTarget = false;
    return label;
}

Ref<engine::Button> MakeButton(std::string name, Transform& parent, const Anchor& anchor, Vec2 position,
                               Vec2 size, std::string caption, Rgba colour, int32_t fontSize,
                               Ref<engine::Text>* captionText) {
    auto image = Box(std::move(name), parent, anchor, position, size, colour, kRounded, true);
    auto button = image->gameObject().AddComponent<engine::Button>();
    // An empty caption still gets a label when the caller asks for the text, to be filled later;
    // without either, the button stays bare.
    if (!caption.empty() || captionText) {
        auto label = Label("Caption", image->transform(), anchor::kStretch, {0, 0}, {0, 0},
                           std::move(caption), fontSize);
        if (captionText) *captionText = label;
    }
    return button;
}

// `size` is the square's side before the turn, so the diamond measures about 1.41 times that from
// corner to corner.
Ref<engine::Image> DiamondIcon(Transform& parent, const Anchor& anchor, Vec2 position, float size) {
    auto icon = Box("Diamond", parent, anchor, position, {size, size}, palette::kDiamond);
    icon->transform().SetLocalEulerAngles({0, 0, 45});
    return icon;
}

Ref<engine::Text> Balance(std::string name, Transform& parent, const Anchor& anchor, Vec2 position, Vec2 size,
                          int32_t fontSize) {
    auto group = Group(std::move(name), parent, anchor, position, size);
    const float icon = static_cast<float>(fontSize) * 0.6f;
    DiamondIcon(group->transform(), anchor::kLeft, {icon * 0.25f, 0}, icon);
    // The offset and the reduced width together move only the left edge, by 1.8 icons, and leave
    // the right edge on the group's. At font size 50 the icon is 30 and the number starts 54 in.
    auto amount = Label("Amount", group->transform(), anchor::kStretch, {icon * 0.9f, 0}, {-icon * 1.8f, 0},
                        "0", fontSize, palette::kText, engine::TextAnchor::MiddleLeft);
    amount->fitToBox = true;  // the largest balance keeps to one line, clear of the icon
    return amount;
}

Bar MakeBar(std::string name, Transform& parent, const Anchor& anchor, Vec2 position, Vec2 size,
            Rgba fillColour, bool withHandle, bool interactive) {
    // `interactive` decides both whether the track catches the pointer and whether the slider
    // responds, so a bar for display lets touches through.
    auto track =
        Box(std::move(name), parent, anchor, position, size, palette::kBarTrack, kRounded, interactive);
    Bar bar;
    bar.slider = track->gameObject().AddComponent<engine::Slider>();
    bar.slider->interactable = interactive;
    const float inset = 6.0f;
    // Taking twice the inset off each axis leaves a margin of 6 on all four sides.
    auto area = Group("Fill Area", track->transform(), anchor::kStretch, {0, 0}, {-2 * inset, -2 * inset});
    bar.fill = Box("Fill", area->transform(), anchor::kStretch, {0, 0}, {0, 0}, fillColour, kRounded);
    bar.slider->fillRect = bar.fill->rectTransform();
    if (withHandle) {
        auto slide =
            Group("Handle Slide Area", track->transform(), anchor::kStretch, {0, 0}, {-2 * inset, 0});
        // The 24 is added to the track's height: on a bar 70 high the handle is 94, standing out
        // 12 above and below.
        auto handle =
            Box("Handle", slide->transform(), anchor::kStretch, {0, 0}, {28, 24}, palette::kText, kRounded);
        bar.slider->handleRect = handle->rectTransform();
    }
    // Puts the fill and handle where the starting value says.
    bar.slider->SetValueWithoutNotify(bar.slider->value());
    return bar;
}

Modal MakeModal(std::string name, Transform& parent, Vec2 cardSize, std::string title, Rgba titleColour,
                bool active) {
    Modal modal;
    auto backdrop =
        Box(std::move(name), parent, anchor::kStretch, {0, 0}, {0, 0}, palette::kBackdrop, "", true);
    // The backdrop is the panel itself, so switching it hides or shows the card and title with it.
    modal.panel = backdrop->gameObject().SelfRef();
    modal.card =
        Box("Card", backdrop->transform(), anchor::kCentre, {0, 0}, cardSize, palette::kPanel, kRounded)
            ->rectTransform();
    modal.title = Label("Title", modal.card->transform(), anchor::kTop, layout::kModalTitlePos,
                        layout::kModalTitleSize, std::move(title), font::kTitle, titleColour);
    modal.panel->SetActive(active);
    return modal;
}

// The place is fixed, so a second text on the same card would lie over the first.
Ref<engine::Text> ModalText(const Modal& modal, std::string text) {
    return Label("Text", modal.card->transform(), anchor::kTop, layout::kModalTextPos, layout::kModalTextSize,
                 std::move(text), font::kBody, palette::kSoftText);
}

Ref<engine::Button> ModalButton(const Modal& modal, std::string name, int row, std::string caption,
                                Rgba colour) {
    // Rows climb from the card's bottom edge: 60, 230, 400. With buttons 140 high, a gap of 30
    // remains between them.
    const Vec2 position{0.0f, layout::kFirstButtonY + layout::kButtonGap * static_cast<float>(row)};
    return MakeButton(std::move(name), modal.card->transform(), anchor::kBottom, position,
                      layout::kWideButtonSize, std::move(caption), colour);
}

}  // namespace scenes::ui
