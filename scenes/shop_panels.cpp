/*
 * Builds the shop's selection panel and card panel as trees of UI objects, and connects their
 * buttons to the components that act on them. One table, Characters, supplies the name, price,
 * portrait and fish colour of each character; BuildCardPanel makes a card from each row, and
 * CharacterLooks hands out the colours in the same order. Nothing here decides what is bought or
 * shown later: the builders fill in the references of FishSelectionController, UnlockDinoCTL,
 * CharacterWardrobe and UIManager, and return the controls so that the caller can wire them
 * further.
 */
#include "scenes/shop_panels.h"

#include <string>
#include <vector>

#include "platform/ui/image.h"
#include "replay/marks/presentation_only.h"
#include "scenes/form_caption.h"
#include "scenes/ui_style.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using namespace ui;

// Display names of the six forms, smallest first.
const std::vector<std::string> kFormNames{"MINNOW", "TANG", "ANGELFISH", "PUFFER", "SWORDFISH", "SHARK"};

// One piece of a character's portrait, from the portrait's centre.
struct Shape {
    // The table fills these fields by position, so a new field belongs at the end, with a default,
    // or every row needs changing.
    Vec2 position;
    Vec2 size;
    Rgba colour;
    const char* sprite;
    float angle = 0.0f;
};

// Filled by position as well. The cost goes to the card's UnlockDinoCTL, and the look goes out
// through CharacterLooks.
struct Character {
    const char* name;
    int32_t cost;
    std::vector<Shape> portrait;
    Rgba look;  // the colour the player's fish wears as this character
};

constexpr Rgba kEyeWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Rgba kPupil{0.05f, 0.08f, 0.15f, 1.0f};

// Two eyes looking out of the card, centred at (0, y), `gap` apart.
std::vector<Shape> Eyes(float y, float gap, float size) {
    // The whites come before the pupils because DrawPortrait creates pieces in list order. Each
    // pupil is half the size of its white and sits a tenth of that size lower: Eyes(55, 70, 44)
    // gives whites 44 wide at x -35 and 35, and pupils 22 wide at y 55 - 4.4 = 50.6.
    return {{{-gap * 0.5f, y}, {size, size}, kEyeWhite, "circle"},
            {{gap * 0.5f, y}, {size, size}, kEyeWhite, "circle"},
            {{-gap * 0.5f, y - size * 0.1f}, {size * 0.5f, size * 0.5f}, kPupil, "circle"},
            {{gap * 0.5f, y - size * 0.1f}, {size * 0.5f, size * 0.5f}, kPupil, "circle"}};
}

// Takes the body by value and appends to that copy, so the added pieces, here the eyes, come last
// and are created after the body.
std::vector<Shape> With(std::vector<Shape> body, const std::vector<Shape>& more) {
    body.insert(body.end(), more.begin(), more.end());
    return body;
}

// The characters, cheapest first; each index is its "Dino" key.
std::vector<Character> Characters() {
    constexpr Rgba kCrab{0.95f, 0.33f, 0.25f, 1.0f}, kCrabClaw{1.0f, 0.55f, 0.40f, 1.0f};
    constexpr Rgba kShell{0.25f, 0.62f, 0.30f, 1.0f}, kSkin{0.62f, 0.85f, 0.45f, 1.0f};
    constexpr Rgba kInk{0.58f, 0.30f, 0.85f, 1.0f}, kInkLight{0.75f, 0.52f, 0.95f, 1.0f};
    constexpr Rgba kRay{0.20f, 0.32f, 0.55f, 1.0f}, kRayBelly{0.82f, 0.88f, 0.95f, 1.0f};
    // The order of the rows matters beyond the display: a row's index sets the card's place in the
    // grid, its DinoIndex, the number given to Wear and the position in CharacterLooks. Moving a
    // row gives its number to another character, so new ones go at the end, and a fifth also needs
    // room in the grid.
    return {
        {"PINCH",
         500,
         With({{{0, -10}, {200, 120}, kCrab, kRounded},
               {{-125, 40}, {70, 70}, kCrabClaw, "circle"},
               {{125, 40}, {70, 70}, kCrabClaw, "circle"},
               {{-70, -80}, {22, 60}, kCrab, kRounded, 25.0f},
               {{70, -80}, {22, 60}, kCrab, kRounded, -25.0f}},
              Eyes(55, 70, 44)),
         {1.0f, 0.22f, 0.22f, 1.0f}},
        {"SHELLY",
         1000,
         With({{{-95, -60}, {60, 40}, kSkin, kRounded, 30.0f},
               {{95, -60}, {60, 40}, kSkin, kRounded, -30.0f},
               {{0, 75}, {90, 80}, kSkin, "circle"},
               {{0, -20}, {190, 150}, kShell, "circle"},
               {{0, -20}, {110, 80}, kSkin, kRounded}},
              Eyes(85, 40, 28)),
         {0.30f, 0.90f, 0.38f, 1.0f}},
        {"INKY",
         2000,
         With({{{-75, -80}, {26, 90}, kInkLight, kRounded, 15.0f},
               {{-25, -90}, {26, 90}, kInkLight, kRounded, 5.0f},
               {{25, -90}, {26, 90}, kInkLight, kRounded, -5.0f},
               {{75, -80}, {26, 90}, kInkLight, kRounded, -15.0f},
               {{0, 20}, {180, 170}, kInk, "circle"}},
              Eyes(25, 70, 46)),
         {0.72f, 0.38f, 1.0f, 1.0f}},
        {"GLIDE",
         3500,
         With({{{0, -100}, {14, 90}, kRay, kRounded},
               {{0, 0}, {150, 150}, kRay, "", 45.0f},
               {{0, -10}, {70, 70}, kRayBelly, "", 45.0f}},
              Eyes(40, 80, 30)),
         {0.30f, 0.55f, 1.0f, 1.0f}},
    };
}

void DrawPortrait(Transform& card, const std::vector<Shape>& shapes) {
    auto portrait = Group("Portrait", card, anchor::kCentre, layout::kCharacterPortraitPos, {260, 260});
    const float scale = layout::kCharacterPortraitScale;
    // The scale sits on the group, so the shapes keep the plain coordinates of the table and grow
    // or shrink together, distances included.
    portrait->transform().SetLocalScale({scale, scale, 1.0f});
    for (const Shape& s : shapes) {
        auto piece =
            Box("Piece", portrait->transform(), anchor::kCentre, s.position, s.size, s.colour, s.sprite);
        if (s.angle != 0.0f) piece->transform().SetLocalEulerAngles({0, 0, s.angle});
    }
}

CharacterCard BuildCharacterCard(Transform& grid, int index, const Character& c,
                                 CharacterWardrobe& wardrobe) {
    // Two columns by two rows around the grid's centre, in units of the card spacing: index 0 lies
    // at (-0.5, 0.5), 1 at (0.5, 0.5), 2 at (-0.5, -0.5) and 3 at (0.5, -0.5). The formula has no
    // third row: index 4 would land exactly on card 2.
    const Vec2 position{layout::kCharacterCardSpacing.x * (index % 2 == 0 ? -0.5f : 0.5f),
                        layout::kCharacterCardSpacing.y * (index < 2 ? 0.5f : -0.5f)};
    auto box = Box(std::string("Character") + std::to_string(index), grid, anchor::kCentre, position,
                   layout::kCharacterCardSize, palette::kCharacterCard, kRounded);
    Transform& t = box->transform();
    Label("Name", t, anchor::kTop, layout::kCharacterNamePos, layout::kCharacterNameSize, c.name, font::kBody,
          palette::kHeading);
    DrawPortrait(t, c.portrait);
    // Under the two holders, seen once both are hidden.
    Label("Owned", t, anchor::kBottom, layout::kCharacterButtonPos, layout::kCharacterButtonSize, "UNLOCKED",
          font::kBody, palette::kOwned);

    CharacterCard card;
    card.unlock = box->gameObject().AddComponent<UnlockDinoCTL>();
    card.unlock->cost = c.cost;
    card.unlock->DinoIndex = index;
    // The price and the free reward take the same place: one of them shows at a time.
    card.buy = MakeButton("CostHolder", t, anchor::kBottom, layout::kCharacterButtonPos,
                          layout::kCharacterButtonSize, "", palette::kUpgradeButton);
    // The price is a child of the buy button, whose own caption is left blank for it, so it
    // belongs to the object handed over as cost_holder and goes with it when that is hidden.
    card.unlock->unlock_costText =
        Balance("Cost", card.buy->transform(), anchor::kCentre, {0, 0}, {220, 80}, font::kHeading);
    card.reward = MakeButton("WatchAd", t, anchor::kBottom, layout::kCharacterButtonPos,
                             layout::kCharacterButtonSize, "FREE GIFT", palette::kPlay, font::kBody);
    // The component is given the game objects, to show or hide, while the clicks are attached to
    // the buttons below.
    card.unlock->cost_holder = card.buy->gameObject().SelfRef();
    card.unlock->watchAd = card.reward->gameObject().SelfRef();
    card.buy->onClick.AddListener(Calls(card.unlock, &UnlockDinoCTL::UnlockDino));
    // No advertising here: the reward control grants the reward at once.
    card.reward->onClick.AddListener(Calls(card.unlock, &UnlockDinoCTL::UnlockDinoOnRewrded));

    // Once unlocked: WEAR puts the character's look on the fish; the card worn says so.
    card.wear = MakeButton("WearButton", t, anchor::kBottom, layout::kCharacterButtonPos,
                           layout::kCharacterButtonSize, "WEAR", palette::kQuietButton, font::kBody);
    auto worn = Box("Worn", t, anchor::kBottom, layout::kCharacterButtonPos, layout::kCharacterButtonSize,
                    palette::kOwned, kRounded);
    Label("Caption", worn->transform(), anchor::kStretch, {0, 0}, {0, 0}, "WORN", font::kBody,
          palette::kRankText);
    // Both take the same place as the price and the gift and were created after them, so they
    // start hidden to leave those in view on a card that is still locked.
    card.wear->gameObject().SetActive(false);
    worn->gameObject().SetActive(false);
    // Only the look depends on them: a recorded run checks the cards without them.
    replay::PresentationOnly::MarkTree(card.wear->gameObject());
    replay::PresentationOnly::MarkTree(worn->gameObject());
    const Ref<CharacterWardrobe> wardrobeRef = wardrobe.Self<CharacterWardrobe>();
    // The listener holds only a weak pointer, so the button does not keep the wardrobe alive, and
    // a click after the wardrobe is gone does nothing. While Wear runs, the locked pointer keeps
    // it in existence.
    std::weak_ptr<CharacterWardrobe> weak = wardrobeRef.Shared();
    card.wear->onClick.AddListener([weak, index] {
        if (auto held = weak.lock()) Ref<CharacterWardrobe>(std::move(held))->Wear(index);
    });
    // Entries are appended, so they match the card numbers only because BuildCardPanel builds the
    // cards in rising order from 0.
    wardrobe.cards.push_back(
        {card.unlock, card.wear->gameObject().SelfRef(), worn->gameObject().SelfRef(), box});
    // The colour the box was created with. Every card sets the same value, so the repeats change
    // nothing.
    wardrobe.cardColour = palette::kCharacterCard;
    return card;
}

}  // namespace

SelectionPanel BuildSelectionPanel(Transform& canvas, const Ref<engine::Button>& play) {
    SelectionPanel out;
    // Clear but catching the pointer: the fish and the title stay in view, nothing behind is pressed.
    auto backdrop = Box("SelectionPanel", canvas, anchor::kStretch, {0, 0}, {0, 0}, Rgba::Clear(), "", true);
    Transform& p = backdrop->transform();
    // The arrows mirror each other: the right one takes the left one's position with x negated,
    // from the opposite edge.
    out.left = MakeButton("LeftArrow", p, anchor::kLeft, layout::kShopArrowPos, layout::kShopArrowSize, "<",
                          palette::kQuietButton, font::kBig);
    out.right =
        MakeButton("RightArrow", p, anchor::kRight, {-layout::kShopArrowPos.x, layout::kShopArrowPos.y},
                   layout::kShopArrowSize, ">", palette::kQuietButton, font::kBig);

    auto board = Box("Board", p, anchor::kBottom, layout::kShopBoardPos, layout::kShopBoardSize,
                     palette::kShopBoard, kRounded);
    Transform& b = board->transform();
    Label("Heading", b, anchor::kTop, layout::kShopHeadingPos, layout::kShopTextSize, "CHOOSE YOUR FISH",
          font::kHeading, palette::kHeading);
    // Has its own two labels to fill, apart from the shop controller, which is given only the
    // price text. Until it does so, the first form's name and an empty status stand there.
    auto caption = board->gameObject().AddComponent<FormCaption>();
    caption->names = kFormNames;
    caption->nameText = Label("FormName", b, anchor::kTop, layout::kShopFormNamePos, layout::kShopTextSize,
                              kFormNames.front(), font::kTitle);
    caption->statusText = Label("FormStatus", b, anchor::kTop, layout::kShopFormStatusPos,
                                layout::kShopTextSize, "", font::kBody, palette::kSoftText);

    // Buy, select and unlock take the same place: one of them shows at a time.
    out.buy = MakeButton("BuyButton", b, anchor::kCentre, layout::kShopActionPos, layout::kWideButtonSize, "",
                         palette::kPlay);
    Transform& buy = out.buy->transform();
    // Stretched over the button but 300 narrower and moved 150 to the left, so its left edge stays
    // on the button's edge and a strip 300 wide remains at the right for the price, which is 260
    // wide.
    Label("Caption", buy, anchor::kStretch, {-150, 0}, {-300, 0}, "BUY", font::kButton);
    auto price = Balance("Price", buy, anchor::kRight, {-20, 0}, {260, 100}, font::kButton);
    out.select = MakeButton("SelectButton", b, anchor::kCentre, layout::kShopActionPos,
                            layout::kWideButtonSize, "SELECT", palette::kUpgradeButton);
    out.unlock = MakeButton("UnlockButton", b, anchor::kCentre, layout::kShopActionPos,
                            layout::kWideButtonSize, "NEED MORE", palette::kQuietButton);
    // Gets no listener in this function: BuildCardPanel adds one to whichever button it is given
    // as `opener`.
    out.characters = MakeButton("CharactersButton", b, anchor::kBottom,
                                {-layout::kShopFooterPos.x, layout::kShopFooterPos.y},
                                layout::kShopFooterSize, "CHARACTERS", palette::kQuietButton, font::kBody);
    out.back = MakeButton("BackButton", b, anchor::kBottom, layout::kShopFooterPos, layout::kShopFooterSize,
                          "BACK", palette::kQuietButton, font::kBody);

    // Sits on the backdrop, the same object that is returned as the panel and hidden at the end.
    out.shop = backdrop->gameObject().AddComponent<FishSelectionController>();
    FishSelectionController& shop = *out.shop;
    // Each control is handed over twice, as a game object and as a button component, and the two
    // must belong to the same control. Play is the exception in origin: it comes from the caller
    // and is not a child of this panel, so hiding the panel does not hide it.
    shop.btnPlay = play->gameObject().SelfRef();
    shop.btnSelect = out.select->gameObject().SelfRef();
    shop.btnBuy = out.buy->gameObject().SelfRef();
    shop.btnUnlock = out.unlock->gameObject().SelfRef();
    shop.btnLeftArrow = out.left->gameObject().SelfRef();
    shop.btnRight = out.right->gameObject().SelfRef();
    shop.btnPlayComponent = play;
    shop.btnSelectComponent = out.select;
    shop.btnBuyComponent = out.buy;
    shop.btnUnlockComponent = out.unlock;
    shop.btnLeftArrowComponent = out.left;
    shop.btnRightComponent = out.right;
    shop.priceText = price;

    out.left->onClick.AddListener(Calls(out.shop, &FishSelectionController::OnBTNLeftArrow));
    out.right->onClick.AddListener(Calls(out.shop, &FishSelectionController::OnBTNRightArrow));
    out.buy->onClick.AddListener(Calls(out.shop, &FishSelectionController::OnBTNBuy));
    out.select->onClick.AddListener(Calls(out.shop, &FishSelectionController::OnBTNSelect));
    out.unlock->onClick.AddListener(Calls(out.shop, &FishSelectionController::OnBTNUnlock));
    out.back->onClick.AddListener(Calls(out.shop, &FishSelectionController::OnBTNBack));

    out.panel = backdrop->gameObject().SelfRef();
    // The panel starts closed and nothing in this function opens it; that is left to the caller,
    // through `out.panel`.
    out.panel->SetActive(false);
    return out;
}

CardPanel BuildCardPanel(Transform& canvas, const Ref<UIManager>& menus, const Ref<engine::Button>& opener) {
    CardPanel out;
    Modal modal = MakeModal("CardPanel", canvas, layout::kCardPanelSize, "CHARACTERS");
    // Twice the spacing each way, one cell to a card: the centres lie half a spacing from the
    // middle, which puts each card in the middle of its quarter.
    auto grid = Group("Cards", modal.card->transform(), anchor::kCentre, {0, layout::kCharacterGridY},
                      {2 * layout::kCharacterCardSpacing.x, 2 * layout::kCharacterCardSpacing.y});
    const std::vector<Character> characters = Characters();
    // Must exist before the loop, since BuildCharacterCard appends each card to it and ties the
    // WEAR button to it.
    out.wardrobe = modal.panel->AddComponent<CharacterWardrobe>();
    for (size_t i = 0; i < characters.size(); ++i)
        out.cards.push_back(
            BuildCharacterCard(grid->transform(), static_cast<int>(i), characters[i], *out.wardrobe));
    out.close = ModalButton(modal, "CloseButton", 0, "CLOSE", palette::kQuietButton);
    // Opening and closing take different ways: the opener shows the panel directly, while the
    // close button goes through the menu component, which is therefore told below which panel is
    // its card_panel.
    out.close->onClick.AddListener(Calls(menus, &UIManager::btn_close_card_panel));
    opener->onClick.AddListener(Shows(modal.panel, true));
    out.panel = modal.panel;
    menus->card_panel = out.panel;
    return out;
}

std::vector<engine::Rgba> CharacterLooks() {
    std::vector<engine::Rgba> looks;
    // Builds the whole table, portraits included, to take one colour from each row, so keep the
    // result rather than calling this every frame.
    for (const Character& c : Characters()) looks.push_back(c.look);
    return looks;
}

}  // namespace scenes
