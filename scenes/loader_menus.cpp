/*
 * Builds the loader's canvas in one pass and returns references to the parts. The menu component
 * and the loader sit on the canvas object itself, while the splash and a switched-off group hang
 * beneath it as siblings, so hiding the group leaves both components active. Widgets are created
 * first and then stored in the menu component's fields, some from the visible splash and the rest
 * from the hidden group.
 */
#include "scenes/loader_menus.h"

#include "content/game_sounds.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/ui_objects.h"
#include "scenes/loading_fill.h"
#include "scenes/ui_style.h"

namespace scenes {

using engine::Ref;
using namespace ui;

LoaderMenus BuildLoaderMenus() {
    LoaderMenus out;
    out.canvas = engine::CreateCanvas("LoaderCanvas");
    engine::GameObject& canvasObject = out.canvas->gameObject();
    engine::Transform& canvas = canvasObject.transform();
    out.uiManager = canvasObject.AddComponent<UIManager>();
    out.loader = canvasObject.AddComponent<InGameLoader>();
    out.loader->man = out.uiManager;
    UIManager& menus = *out.uiManager;

    auto splash = Box("Splash", canvas, anchor::kStretch, {0, 0}, {0, 0}, palette::kSplash);
    engine::Transform& s = splash->transform();
    // The bands share one anchor with no offset and differ only in height, so they overlap from
    // the top edge down instead of stacking one below another.
    for (float height : layout::kSplashSunlitBands)
        Box("SunlitWater", s, anchor::kTopBand, {0, 0}, {0, height}, palette::kSunlitWater);
    out.logo = Label("Logo", s, anchor::kTop, layout::kSplashLogoPos, layout::kLogoSize, "REEF RUN",
                     font::kLogo, palette::kHeading);
    Label("Tagline", s, anchor::kTop, layout::kSplashTaglinePos, layout::kRowSize,
          "Eat. Grow. Rule the reef.", font::kBody, palette::kSoftText);
    out.loadingCaption = Label("LoadingCaption", s, anchor::kBottom, layout::kSplashLoadingPos,
                               layout::kRowSize, "LOADING...", font::kHeading);
    // Fills once while the loader waits to open the level.
    Bar progress = MakeBar("LoadingBar", s, anchor::kBottom, layout::kSplashLoadingBarPos,
                           layout::kSplashLoadingBarSize, palette::kPlay);
    auto fill = progress.slider->gameObject().AddComponent<LoadingFill>();
    fill->slider = progress.slider;
    // Taken from the loader's own delay, not left at LoadingFill's default, so the bar still ends
    // with the wait if that delay changes.
    fill->seconds = InGameLoader::kPlayDelaySeconds;
    out.loadingBar = progress.slider;
    out.balance = Balance("Balance", s, anchor::kBottom, layout::kSplashBalancePos, layout::kBalanceSize,
                          font::kHeading);
    menus.TotalDiamondTxt = out.balance;
    // Bubbles rising to a chime while the level opens.
    canvasObject.AddComponent<engine::AudioSource>(content::GameSounds::Loader(), true);

    // What the menu component touches before the first frame and every frame, never shown here.
    auto hidden = Group("HiddenMenus", canvas, anchor::kStretch, {0, 0}, {0, 0});
    engine::Transform& h = hidden->transform();
    menus.totalDiamondsTextOnTitlePanel =
        Label("TitleBalance", h, anchor::kCentre, {0, 0}, layout::kBalanceSize, "", font::kHeading);
    menus.startPlaySlider = MakeBar("StartPlaySlider", h, anchor::kBottom, layout::kStartSliderPos,
                                    layout::kStartSliderSize, palette::kPlay)
                                .slider;
    menus.HUD = Group("HUD", h, anchor::kStretch, {0, 0}, {0, 0})->gameObject().SelfRef();
    menus.adLoadinPanel =
        Group("AdLoadingPanel", h, anchor::kStretch, {0, 0}, {0, 0})->gameObject().SelfRef();
    // Writes its widgets and click handlers into the menu component, so out.uiManager must be set
    // before this call.
    out.upgrades = BuildUpgradePanel(h, out.uiManager);
    out.hiddenMenus = hidden->gameObject().SelfRef();
    // Switching off the parent hides the whole subtree at once, and the references stored in the
    // menu component still point at its widgets.
    out.hiddenMenus->SetActive(false);
    return out;
}

}  // namespace scenes
