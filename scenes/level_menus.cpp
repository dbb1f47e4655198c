/*
 * Builds a level scene's menus on one canvas and wires them together. BuildLevelMenus creates the
 * canvas with its UIManager and CanvasManager, then calls the builders for the separate screens;
 * they leave references in BuiltLevelMenus, and several also fill UIManager's public fields. The
 * order of the calls matters twice over: it sets what draws on top, and later builders read
 * references that earlier ones stored, as when the HUD takes the title's caption and the pause
 * panel takes the HUD's button.
 */
#include "scenes/level_menus.h"

#include <stdexcept>

#include "content/game_sounds.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_objects.h"
#include "replay/marks/presentation_only.h"
#include "scenes/leaderboard_names.h"
#include "scenes/menu_parts.h"
#include "scenes/slider_swing.h"
#include "scenes/text_mirror.h"
#include "scenes/ui_style.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using namespace ui;

void BuildInputSurface(Transform& canvas, const LevelMenusInput& input, BuiltLevelMenus& out) {
    // Clear but a raycast target: it receives every press and drag that no control above it takes.
    auto surface = Box("InputSurface", canvas, anchor::kStretch, {0, 0}, {0, 0}, Rgba::Clear(), "", true);
    out.inputSurface = surface->gameObject().SelfRef();
    // The controller sits on the surface itself, and InputObject points back to the same object.
    out.input = out.inputSurface->AddComponent<InputController>();
    out.input->_configs = input.config;
    out.input->InputObject = out.inputSurface;
}

void BuildFreezePanel(Transform& canvas, BuiltLevelMenus& out) {
    // Catches the pointer, so steering stops while the screen is frozen; the HUD above stays usable.
    auto panel = Box("FreezePanel", canvas, anchor::kStretch, {0, 0}, {0, 0}, palette::kIce, "", true);
    Label("Caption", panel->transform(), anchor::kCentre, {0, 200}, {900, 160}, "FROZEN!", font::kBig);
    out.freezePanel = panel->gameObject().SelfRef();
    out.freezePanel->SetActive(false);
}

// Fills both the result and UIManager's fields with the same objects, so a replaced control has to
// be updated in both.
void BuildTitle(Transform& canvas, const Ref<UIManager>& menus, BuiltLevelMenus& out) {
    auto title = Group("TitleInGame", canvas, anchor::kStretch, {0, 0}, {0, 0});
    Transform& t = title->transform();
    Label("Logo", t, anchor::kTop, layout::kLogoPos, layout::kLogoSize, "REEF RUN", font::kLogo,
          palette::kHeading);
    // Kept in out because BuildHud uses it as the source that its own caption mirrors; the title
    // must therefore be built before the HUD.
    out.levelCaption = Label("LevelCaption", t, anchor::kTop, layout::kTitleLevelPos, layout::kTitleLevelSize,
                             "LEVEL 1", font::kTitle);
    out.levelCaption->fitToBox = true;
    out.titleBalance =
        Balance("Balance", t, anchor::kTopLeft, layout::kBalancePos, layout::kBalanceSize, font::kHeading);
    out.cardButton = MakeButton("CardButton", t, anchor::kTopRight, layout::kCardButtonPos,
                                layout::kCardButtonSize, "FISH", palette::kUpgradeButton, font::kBody);
    out.cardButton->onClick.AddListener(Calls(menus, &UIManager::btn_open_card_panel));

    // Slide past the middle to start; the menu component hides it before the first frame.
    Bar start = MakeBar("StartPlaySlider", t, anchor::kBottom, layout::kStartSliderPos,
                        layout::kStartSliderSize, palette::kPlay, true, true);
    // A range of 0 to 2 puts the middle of the slide at 1.
    start.slider->minValue = 0.0f;
    start.slider->maxValue = 2.0f;
    Label("Caption", start.slider->transform(), anchor::kStretch, {0, 0}, {0, 0}, "SLIDE TO PLAY",
          font::kBody);
    out.startPlaySlider = start.slider;

    out.title = title->gameObject().SelfRef();
    menus->TitleInGame = out.title;
    menus->levelNoCount = out.levelCaption;
    menus->totalDiamondsTextOnTitlePanel = out.titleBalance;
    menus->btn_card = out.cardButton->gameObject().SelfRef();
    menus->startPlaySlider = out.startPlaySlider;
}

void BuildHud(Transform& canvas, const Ref<UIManager>& menus, BuiltLevelMenus& out) {
    auto hud = Group("HUD", canvas, anchor::kStretch, {0, 0}, {0, 0});
    Transform& h = hud->transform();
    Box("TopBar", h, anchor::kTopBand, {0, 0}, {0, layout::kTopBarHeight}, palette::kTopBar);
    out.balance =
        Balance("Balance", h, anchor::kTopLeft, layout::kBalancePos, layout::kBalanceSize, font::kHeading);
    out.hudLevelCaption = Label("LevelCaption", h, anchor::kTop, layout::kHudLevelPos, layout::kHudLevelSize,
                                "LEVEL 1", font::kHeading);
    out.hudLevelCaption->fitToBox = true;
    // UIManager is given only the title's caption, so the HUD's copy follows it through the
    // mirror.
    out.hudLevelCaption->gameObject().AddComponent<TextMirror>()->source = out.levelCaption;

    Bar health = MakeBar("HealthBar", h, anchor::kTop, layout::kHealthBarPos, layout::kHealthBarSize,
                         palette::kHealth);
    out.healthSlider = health.slider;
    // Health's default range and starting value, shown until the bar reads the real ones: its own
    // first frame waits until the HUD is first shown.
    health.slider->maxValue = 100.0f;
    // Set without notifying, so this placeholder of 50 out of 100 does not reach the slider's
    // listeners as a change in health.
    health.slider->SetValueWithoutNotify(50.0f);
    out.healthBar = health.slider->gameObject().AddComponent<HealthBar>();
    out.healthBar->slider = health.slider;
    out.healthBar->fill = health.fill;
    // Stops are given on a 0 to 1 scale, not in health points: the middle colour stands at 0.5,
    // not at 50.
    out.healthBar->gradient = {
        {0.0f, palette::kHealthLow}, {0.5f, palette::kHealthMid}, {1.0f, palette::kHealth}};

    // Left without a listener here, since the pause panel it opens does not exist until
    // BuildPause.
    out.pauseButton = MakeButton("PauseButton", h, anchor::kTopRight, layout::kPausePos, layout::kPauseSize,
                                 "II", palette::kPauseButton, font::kHeading);

    // The menu component keeps a second slider that nothing drives; it stays hidden.
    Bar unused = MakeBar("InputSlider", h, anchor::kBottom, {0, layout::kMargin}, layout::kStartSliderSize,
                         palette::kHealth);
    unused.slider->gameObject().SetActive(false);

    out.hud = hud->gameObject().SelfRef();
    menus->HUD = out.hud;
    menus->TotalDiamondTxt = out.balance;
    // The field still gets a reference, so it is not left empty even though the bar stays hidden.
    menus->inputSlider = unused.slider;
}

// Builds three parts: the modal card, the reward panel inside it with its own controller, and the
// rank ladder beside the card on the win panel. The reward controls are made first and assigned to
// WinPanelCTL afterwards, so each reference it receives already points at a finished control.
void BuildWin(Transform& canvas, const Ref<UIManager>& menus, BuiltLevelMenus& out) {
    Modal win = MakeModal("Win", canvas, layout::kModalCardSize, "LEVEL COMPLETE!");
    Transform& card = win.card->transform();
    menus->NextItemNameTxt =
        Label("NextText", card, anchor::kCentre, layout::kNextTextPos, layout::kRowSize,
              "Great swim! The next level is coming up.", font::kSmall, palette::kSoftText);

    // The reward panel wakes when the win panel is first shown and pays the run's score then.
    auto rewardObject = Group("RewardPanel", card, anchor::kStretch, {0, 0}, {0, 0});
    Transform& r = rewardObject->transform();
    Label("EarnedLabel", r, anchor::kCentre, layout::kEarnedLabelPos, layout::kRowSize, "DIAMONDS EARNED",
          font::kBody, palette::kSoftText);
    auto earned = Balance("Earned", r, anchor::kCentre, layout::kEarnedPos, layout::kEarnedSize, font::kBig);

    Bar multiplier = MakeBar("MultiplierSlider", r, anchor::kCentre, layout::kMultiplierSliderPos,
                             layout::kMultiplierSliderSize, palette::kMultiplierFill, true);
    auto animator = multiplier.slider->gameObject().AddComponent<engine::Animator>();
    animator->SetController(SliderSwing::Controller(layout::kMultiplierSweepSeconds));
    auto swing = multiplier.slider->gameObject().AddComponent<SliderSwing>();
    swing->slider = multiplier.slider;
    swing->animator = animator;
    auto multiplierText = Label("MultiplierText", r, anchor::kCentre, layout::kMultiplierTextPos,
                                layout::kMultiplierTextSize, "1x", font::kHeading, palette::kHeading);
    multiplierText->fitToBox = true;

    auto totalRow = Group("Total", r, anchor::kCentre, layout::kTotalPos, layout::kRowSize);
    // Offset and size work together: 440 narrower and moved 220 left, the label ends 440 short of
    // the row's right edge, which leaves a gap of 60 beside the 380-wide amount.
    Label("Label", totalRow->transform(), anchor::kStretch, {-220, 0}, {-440, 0}, "TOTAL", font::kBody,
          palette::kSoftText, engine::TextAnchor::MiddleRight);
    auto total = Balance("Amount", totalRow->transform(), anchor::kRight, {0, 0}, {380, 80}, font::kHeading);

    out.rewardButton = MakeButton("RewardButton", r, anchor::kCentre, layout::kRewardButtonPos,
                                  layout::kWideButtonSize, "", palette::kPlay);
    Transform& rb = out.rewardButton->transform();
    // The same arrangement as in the total row: the caption stops 300 short of the right edge, and
    // the amount takes 260 there, set 20 in from it.
    Label("Caption", rb, anchor::kStretch, {-150, 0}, {-300, 0}, "CLAIM", font::kButton);
    auto multiplied = Balance("Amount", rb, anchor::kRight, {-20, 0}, {260, 100}, font::kButton);
    out.noThanksButton = MakeButton("NoThanksButton", r, anchor::kCentre, layout::kNoThanksPos,
                                    layout::kNoThanksSize, "NO THANKS", palette::kQuietButton, font::kBody);

    out.rewardPanel = rewardObject->gameObject().AddComponent<WinPanelCTL>();
    WinPanelCTL& reward = *out.rewardPanel;
    reward.slider = multiplier.slider;
    reward.earnedDiamondText = earned;
    reward.multiplierText = multiplierText;
    reward.totalDiamondsText = total;
    // The amount drawn inside the claim button; totalDiamondsText is the one in the Total row.
    reward.multipliedDiamondsText = multiplied;
    reward.sliderAnimator = animator;
    reward.noThanksButton = out.noThanksButton->gameObject().SelfRef();
    reward.rewardButton = out.rewardButton->gameObject().SelfRef();
    // No advertising here: the reward button grants the reward at once.
    out.noThanksButton->onClick.AddListener(Calls(out.rewardPanel, &WinPanelCTL::OnThanksForDiamonds));
    out.rewardButton->onClick.AddListener(Calls(out.rewardPanel, &WinPanelCTL::OnCoinMultiplierRewarded));

    // The rank ladder above the reward card. It runs when the win panel first shows, and the reward
    // panel moves on 3 s later: quicker than its defaults, so the climb is seen before the next level.
    win.card->SetAnchoredPosition(layout::kWinCardWithLadderPos);
    // Hung on the win panel rather than on the card, so moving the card does not move the ladder.
    out.ladder = BuildRankPanel(win.panel->transform(), layout::kRankPanelPos, layout::kRankPanelSize,
                                LeaderboardNames());
    // The delay and the count time together have to stay under those 3 s, or the climb is cut
    // short.
    out.ladder.ladder->startDelay = layout::kLadderStartDelaySeconds;
    out.ladder.ladder->rankAnimTime = layout::kLadderCountSeconds;

    out.win = win.panel;
    out.winCard = win.card;
    out.multiplierSlider = multiplier.slider;
    out.multiplierAnimator = animator;
    menus->Win = out.win;
}

// Must run after BuildLose: the reason and hint labels and the lose panel are taken from out here,
// and before that call they are empty references.
void BuildLossFlash(Transform& canvas, BuiltLevelMenus& out) {
    out.lossFlash = Box("LossFlash", canvas, anchor::kStretch, {0, 0}, {0, 0}, palette::kLossFlash);
    auto feedback = out.lossFlash->gameObject().AddComponent<LossFeedback>();
    out.lossFeedback = feedback;
    feedback->flash = out.lossFlash;
    feedback->reason = out.loseReason;
    feedback->hint = out.loseHint;
    // Each sound has its own source, so playing one does not mean swapping the clip of the other.
    feedback->lossSound =
        out.lossFlash->gameObject().AddComponent<engine::AudioSource>(content::GameSounds::Loss());
    feedback->fallSound =
        out.lossFlash->gameObject().AddComponent<engine::AudioSource>(content::GameSounds::Fall());
    feedback->losePanel = out.lose;
}

// Leaves the reason and hint labels in out for LossFeedback, which BuildLossFlash connects to
// them.
void BuildLose(Transform& canvas, const Ref<UIManager>& menus, BuiltLevelMenus& out) {
    Modal lose = MakeModal("Lose", canvas, layout::kSmallModalCardSize, "LEVEL FAILED", palette::kWarning);
    out.loseReason = Label("Reason", lose.card->transform(), anchor::kTop, layout::kLoseReasonPos,
                           layout::kLoseReasonSize, LossFeedback::ReasonText(LossReason::None), font::kTitle);
    out.loseHint =
        Label("Hint", lose.card->transform(), anchor::kTop, layout::kLoseHintPos, layout::kLoseHintSize,
              LossFeedback::HintText(LossReason::None), font::kSmall, palette::kSoftText);
    out.tryAgainButton = ModalButton(lose, "TryAgainButton", 0, "TRY AGAIN", palette::kPlay);
    out.tryAgainButton->onClick.AddListener(Calls(menus, &UIManager::Again));
    out.lose = lose.panel;
    menus->Lose = out.lose;

    // Shown with the lose panel by the game-state controller; a banner above its card.
    auto banner = Box("GameOverPanel", canvas, anchor::kTopBand, layout::kGameOverBannerPos,
                      {0, layout::kGameOverBannerHeight}, palette::kGameOverBanner);
    Label("Caption", banner->transform(), anchor::kStretch, {0, 0}, {0, 0}, "GAME OVER", font::kBig);
    out.gameOverPanel = banner->gameObject().SelfRef();
    // Hidden at the start and not given to UIManager; out.gameOverPanel is the way to reach it.
    out.gameOverPanel->SetActive(false);
}

// Must run after BuildHud, whose pause button it gives two listeners: one stops game time through
// CanvasManager, the other shows the panel.
void BuildPause(Transform& canvas, const Ref<CanvasManager>& buttons, BuiltLevelMenus& out) {
    Modal pause = MakeModal("PausePanel", canvas, layout::kPauseCardSize, "PAUSED");
    out.resumeButton = ModalButton(pause, "ResumeButton", 3, "RESUME", palette::kPlay);
    out.restartButton = ModalButton(pause, "RestartButton", 2, "RESTART", palette::kUpgradeButton);
    out.mainMenuButton = ModalButton(pause, "MainMenuButton", 1, "MAIN MENU", palette::kQuietButton);
    out.quitButton = ModalButton(pause, "QuitButton", 0, "QUIT GAME", palette::kQuietButton);
    out.pausePanel = pause.panel;

    // Pausing freezes game time; the panel is shown and hidden by the buttons themselves.
    out.pauseButton->onClick.AddListener(Calls(buttons, &CanvasManager::PauseGame));
    out.pauseButton->onClick.AddListener(Shows(out.pausePanel, true));
    // Resume takes both steps back. With only one of them undone the game would run behind the
    // panel, or stay frozen without it.
    out.resumeButton->onClick.AddListener(Shows(out.pausePanel, false));
    out.resumeButton->onClick.AddListener(Calls(buttons, &CanvasManager::ResumeGame));
    out.restartButton->onClick.AddListener(Calls(buttons, &CanvasManager::RestartLevel));
    out.mainMenuButton->onClick.AddListener(Calls(buttons, &CanvasManager::MainMenu));
    // Closing takes a moment: the frame drawn as the game quits says so.
    Modal closing = MakeModal("ClosingPanel", canvas, layout::kSmallModalCardSize, "CLOSING...");
    ModalText(closing, "See you soon on the reef!");
    out.closingPanel = closing.panel;
    // Marked after its text is added, so the tree being marked is complete.
    replay::PresentationOnly::MarkTree(*out.closingPanel);
    // Added ahead of the HomeBtn listener, so that the notice is up before the quit begins.
    out.quitButton->onClick.AddListener(Shows(out.closingPanel, true));
    out.quitButton->onClick.AddListener(Calls(buttons, &CanvasManager::HomeBtn));
}

// Needs out.playButton, which BuildLevelMenus takes from the upgrade panel, so that panel must be
// built first.
void BuildSidePanels(Transform& canvas, const Ref<UIManager>& menus, BuiltLevelMenus& out) {
    // The shop: the title's FISH control opens the selection panel, which opens the card panel.
    out.shop = BuildSelectionPanel(canvas, out.playButton);
    // The selection panel has to come first, because the card panel is built with its characters
    // member.
    out.characters = BuildCardPanel(canvas, menus, out.shop.characters);
    out.selectionPanel = out.shop.panel;
    out.cardPanel = out.characters.panel;

    Modal newCharacter =
        MakeModal("NewCharacterPanel", canvas, layout::kSmallModalCardSize, "NEW CHARACTER!");
    ModalText(newCharacter, "A new friend has joined your reef.");
    ModalButton(newCharacter, "OkButton", 0, "GREAT!", palette::kPlay)
        ->onClick.AddListener(Calls(menus, &UIManager::hide_panel_new_character_monster));
    out.newCharacterPanel = newCharacter.panel;

    // It gets no button here, so hiding it is up to the code that shows it.
    Modal adLoading = MakeModal("AdLoadingPanel", canvas, layout::kSmallModalCardSize, "LOADING...");
    ModalText(adLoading, "Just a moment.");
    out.adLoadingPanel = adLoading.panel;

    menus->card_panel = out.cardPanel;
    menus->selection_panel = out.selectionPanel;
    menus->panel_new_character_monster = out.newCharacterPanel;
    menus->adLoadinPanel = out.adLoadingPanel;
}

}  // namespace

// Only config is required: a missing one throws before anything is created, so no half-built
// canvas is left behind. A missing backgroundMusic is replaced below.
BuiltLevelMenus BuildLevelMenus(const LevelMenusInput& input) {
    if (!input.config) throw std::invalid_argument("BuildLevelMenus: LevelMenusInput.config is missing");

    BuiltLevelMenus out;
    out.canvas = engine::CreateCanvas("LevelCanvas");
    GameObject& canvasObject = out.canvas->gameObject();
    Transform& canvas = canvasObject.transform();
    // Both controllers go on the canvas before any builder runs, because the builders bind buttons
    // to them.
    out.uiManager = canvasObject.AddComponent<UIManager>();
    out.canvasManager = canvasObject.AddComponent<CanvasManager>();
    const Ref<UIManager>& menus = out.uiManager;

    // Back to front: what is built later draws above and takes the pointer first.
    BuildInputSurface(canvas, input, out);
    BuildFreezePanel(canvas, out);
    BuildTitle(canvas, menus, out);
    // Built between the title and the HUD, so it draws over the title and under the HUD and the
    // modals.
    UpgradePanel upgrades = BuildUpgradePanel(canvas, menus);
    out.upgradesHolder = upgrades.holder;
    out.power = upgrades.power;
    out.speed = upgrades.speed;
    out.earningMultiplier = upgrades.earningMultiplier;
    out.playButton = upgrades.playButton;
    BuildHud(canvas, menus, out);
    BuildWin(canvas, menus, out);
    BuildLose(canvas, menus, out);
    // Built after the lose panel, the flash also draws over it.
    BuildLossFlash(canvas, out);
    BuildPause(canvas, out.canvasManager, out);
    BuildSidePanels(canvas, menus, out);

    out.backgroundMusic = input.backgroundMusic;
    if (!out.backgroundMusic) {
        // The new source loops but has no clip assigned here; it gives the fields below an object
        // to refer to even when no music was supplied.
        out.backgroundMusic = GameObject::Create("BackgroundMusic");
        out.backgroundMusic->AddComponent<engine::AudioSource>()->loop = true;
    }
    // Both fields share one object, so switching it off through either one affects the other.
    menus->BGSoundObject = out.backgroundMusic;
    menus->audioObject = out.backgroundMusic;
    // Comes last, when the buttons are all under the canvas; one added after this call would not
    // be in the tree it is given.
    AddClickSounds(canvasObject);
    return out;
}

}  // namespace scenes
