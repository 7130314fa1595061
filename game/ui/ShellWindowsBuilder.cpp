/*
 * Builds the settings window, the rating prompt and the beta panel on a canvas of their own, and
 * puts up to three extras, hidden at first, on the HUD canvas. BuildShellWindowsCanvas drives it
 * all inside one world.Build call; the extras come first because the settings window takes a
 * pointer to the frame-rate overlay. Every window follows one pattern: a WindowFrame supplies the
 * panel, small helpers put buttons on it, and the window component receives pointers to them.
 * Reacting to presses is left to those components.
 */
#include "game/ui/ShellWindowsBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/core/SkipIntro.h"
#include "game/progression/LevelUpEffect.h"
#include "game/ui/FPSDisplay.h"
#include "game/ui/InitChildrenAtStart.h"
#include "game/ui/InterfaceStyle.h"
#include "game/ui/InterfaceWidgets.h"
#include "game/ui/KeyboardShortcuts.h"
#include "game/ui/PanelBetaWindow.h"
#include "game/ui/RateUsWindow.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/WindowFrame.h"

namespace orc::game {

namespace {

using Style = InterfaceStyle;

constexpr int kShellWindowsSortOrder = 60;

constexpr Vec2 kSettingsPanelSize{980, 1230};
constexpr float kFirstRowTop = 200;
// Rows are 160 apart and their buttons 130 high, which leaves 30 between them. Adding a row means
// checking the panel height of 1230 too: row 5, the last one used, is already placed 200 + 5 * 160
// = 1000 below the top.
constexpr float kRowStep = 160;
constexpr Vec2 kStepButtonSize{150, 130};
constexpr float kStepButtonX = 330;
constexpr Vec2 kGridButtonSize{430, 130};
// Columns at -225 and 225 are 450 apart, so buttons 430 wide leave a gap of 20.
constexpr float kGridButtonX = 225;
constexpr Color kNeutralColor{0.25f, 0.3f, 0.42f, 1};

constexpr Vec2 kPromptPanelSize{940, 820};
constexpr Vec2 kPromptButtonSize{380, 140};
constexpr float kPromptButtonsY = 70;
constexpr float kPromptButtonsSpread = 210;

// A Placement reads as anchor, offset from it, then size. {0, 1} is the top left corner, so the
// overlay sits 24 in and 330 down.
constexpr Placement kFPSOverlayPlacement{{0, 1}, {24, -330}, {320, 70}};
constexpr Placement kSkipHintPlacement{{0.5f, 0}, {0, 160}, {620, 110}};
constexpr Placement kLevelUpBannerPlacement{{0.5f, 1}, {0, -420}, {640, 140}};
constexpr Color kLevelUpBannerColor{0.78f, 0.58f, 0.12f, 0.92f};

// Negative because y grows upwards and the rows hang from the panel's top edge: row 0 is at -200,
// row 2 at -(200 + 2 * 160) = -520.
float RowTop(int row) {
    return -(kFirstRowTop + kRowStep * static_cast<float>(row));
}

// Column 0 is the left one and any other value lands on the right, so the grid has no room for a
// third column.
Button& CreateGridButton(GameObject& panel, std::string name, std::string caption, int row, int column,
                         Color color = kNeutralColor) {
    const float x = column == 0 ? -kGridButtonX : kGridButtonX;
    return InterfaceWidgets::CreateButton(panel, std::move(name), Style::kButtonSprite, std::move(caption),
                                          {{0.5f, 1}, {x, RowTop(row)}, kGridButtonSize},
                                          Style::kButtonFontSize, color);
}

// A volume row: "-", the value, "+".
void CreateVolumeRow(GameObject& panel, const std::string& name, int row, Button*& down, Text*& value,
                     Button*& up) {
    // The widgets go back through the reference parameters, since SettingsWindow::Parts keeps them
    // as separate pointers. `name` is a prefix: "Music" gives MusicDownButton, MusicUpButton and
    // MusicVolume.
    down = &InterfaceWidgets::CreateButton(panel, name + "DownButton", Style::kButtonSprite, "-",
                                           {{0.5f, 1}, {-kStepButtonX, RowTop(row)}, kStepButtonSize},
                                           Style::kTitleFontSize, kNeutralColor);
    up = &InterfaceWidgets::CreateButton(panel, name + "UpButton", Style::kButtonSprite, "+",
                                         {{0.5f, 1}, {kStepButtonX, RowTop(row)}, kStepButtonSize},
                                         Style::kTitleFontSize, kNeutralColor);
    // The buttons at -330 and 330 are 150 wide, which leaves 660 - 150 = 510 between them for this
    // label of 480.
    value = &InterfaceWidgets::CreateLabel(panel, name + "Volume", "", Style::kButtonFontSize,
                                           {{0.5f, 1}, {0, RowTop(row)}, {480, kStepButtonSize.y}});
}

// Fills a Parts struct widget by widget and hands it over in one call at the end, so a new control
// needs a field there and a line here. `fpsOverlay` lives on the HUD canvas, not in this window;
// only its address is passed on.
void BuildSettingsWindow(GameObject& canvas, GameObject& fpsOverlay) {
    const WindowFrame frame =
        WindowFrame::Create(canvas, "SettingsWindow", kSettingsPanelSize, "Settings", {700, 110});
    GameObject& panel = *frame.panel;
    SettingsWindow::Parts parts;
    CreateVolumeRow(panel, "Music", 0, parts.musicDownButton, parts.musicVolumeText, parts.musicUpButton);
    CreateVolumeRow(panel, "Effects", 1, parts.effectsDownButton, parts.effectsVolumeText,
                    parts.effectsUpButton);
    parts.muteButton = &CreateGridButton(panel, "MuteButton", "Sound: on", 2, 0);
    parts.fullscreenButton = &CreateGridButton(panel, "FullscreenButton", "Fullscreen: off", 2, 1);
    parts.frameRateButton = &CreateGridButton(panel, "FrameRateButton", "Frame rate: 60", 3, 0);
    parts.interfaceScaleButton = &CreateGridButton(panel, "InterfaceScaleButton", "Interface: 100%", 3, 1);
    parts.showFPSButton = &CreateGridButton(panel, "ShowFPSButton", "Show FPS", 4, 0);
    parts.backToMapButton = &CreateGridButton(panel, "BackToMapButton", "Back to map", 4, 1);
    parts.deleteDataButton =
        &CreateGridButton(panel, "DeleteDataButton", "Delete data", 5, 0, Style::kDeclineColor);
    parts.quitButton = &CreateGridButton(panel, "QuitButton", "Quit", 5, 1);
    parts.fpsOverlay = &fpsOverlay;
    frame.Attach<SettingsWindow>().SetParts(parts);
}

// Shared by the two prompts. Text widths follow the panel's: the title gets 940 - 240 = 700 and
// the body 940 - 100 = 840. The last Placement is the body's box, which the SetText call then
// fills.
WindowFrame CreatePromptFrame(GameObject& canvas, std::string name, std::string title, std::string body) {
    const WindowFrame frame = WindowFrame::Create(
        canvas, std::move(name), kPromptPanelSize, std::move(title), {kPromptPanelSize.x - 240, 120},
        Placement{{0.5f, 1}, {0, -190}, {kPromptPanelSize.x - 100, 400}});
    frame.body->SetText(std::move(body));
    return frame;
}

Button& CreatePromptButton(GameObject& panel, std::string name, std::string caption, float x, Color color) {
    return InterfaceWidgets::CreateButton(panel, std::move(name), Style::kButtonSprite, std::move(caption),
                                          {{0.5f, 0}, {x, kPromptButtonsY}, kPromptButtonSize},
                                          Style::kButtonFontSize, color);
}

void BuildRateUsWindow(GameObject& canvas) {
    const WindowFrame frame = CreatePromptFrame(canvas, "RateUsWindow", "Enjoying Orcwatch?",
                                                "If you like the game, please take a moment to rate it. "
                                                "It helps us a lot!");
    auto& window = frame.Attach<RateUsWindow>();
    window.SetLaterButton(
        &CreatePromptButton(*frame.panel, "LaterButton", "Later", -kPromptButtonsSpread, kNeutralColor));
    window.SetRateButton(
        &CreatePromptButton(*frame.panel, "RateButton", "Rate", kPromptButtonsSpread, Style::kConfirmColor));
}

void BuildPanelBetaWindow(GameObject& canvas) {
    const WindowFrame frame = CreatePromptFrame(canvas, "PanelBetaWindow", "Welcome to the beta!",
                                                "Orcwatch is still being built. Tell us what you think and "
                                                "follow the news on our community page.");
    auto& window = frame.Attach<PanelBetaWindow>();
    window.SetGoRedditButton(&CreatePromptButton(*frame.panel, "CommunityButton", "Community",
                                                 -kPromptButtonsSpread, kNeutralColor));
    window.SetContinueButton(&CreatePromptButton(*frame.panel, "ContinueButton", "Continue",
                                                 kPromptButtonsSpread, Style::kConfirmColor));
}

// "Tap to skip" near the bottom, shown by the scene's SkipIntro while the intro flight plays.
void BuildSkipIntroHint(World& world, GameObject& hudCanvas) {
    // A scene without a SkipIntro gets no hint at all, because nothing would be there to show it.
    SkipIntro* skip = world.FindFirst<SkipIntro>(true);
    if (skip == nullptr)
        return;
    Image& backing = InterfaceWidgets::CreateDecoration(hudCanvas, "SkipIntroHint", Style::kButtonSprite,
                                                        kSkipHintPlacement, Style::kBarBackground);
    // Backing and label both ignore raycasts, so the hint does not catch the very taps it asks
    // for.
    backing.SetRaycastTarget(false);
    Text& label = InterfaceWidgets::CreateLabel(backing.gameObject(), "Label", "Double tap to skip",
                                                Style::kButtonFontSize,
                                                {{0.5f, 0.5f}, {0, 0}, kSkipHintPlacement.size});
    label.SetRaycastTarget(false);
    backing.gameObject().SetActive(false);
    skip->SetHint(&backing.gameObject());
}

// The banner a level-up shows for a moment, across the screen below the top bar.
void BuildLevelUpBanner(GameObject& hudCanvas) {
    // LevelUpEffect sits on a holder that stays active, while only the banner child is switched
    // off. Hiding the holder instead would also deactivate the component that has to show the
    // banner.
    GameObject& holder = CreateUiObject(hudCanvas, "LevelUpEffect");
    RectTransform::Of(holder).Stretch();
    Image& banner = InterfaceWidgets::CreateDecoration(holder, "Banner", Style::kButtonSprite,
                                                       kLevelUpBannerPlacement, kLevelUpBannerColor);
    banner.SetRaycastTarget(false);
    Text& label =
        InterfaceWidgets::CreateLabel(banner.gameObject(), "Label", "Level up!", Style::kTitleFontSize,
                                      {{0.5f, 0.5f}, {0, 0}, kLevelUpBannerPlacement.size});
    label.SetRaycastTarget(false);
    holder.AddComponent<LevelUpEffect>()->SetPanel(&banner.gameObject());
    banner.gameObject().SetActive(false);
}

// The display component and its label share one object, so the returned object is all the settings
// window needs for switching the overlay. It starts inactive.
GameObject& BuildFPSOverlay(GameObject& hudCanvas) {
    Text& label = InterfaceWidgets::CreateLabel(hudCanvas, "FPSOverlay", "", Style::kAmountFontSize,
                                                kFPSOverlayPlacement, TextAlignment::Left);
    label.SetRaycastTarget(false);
    label.gameObject().AddComponent<FPSDisplay>()->SetLabel(&label);
    label.gameObject().SetActive(false);
    return label.gameObject();
}

}  // namespace

GameObject& BuildShellWindowsCanvas(World& world, GameObject& hudCanvas) {
    GameObject* canvas = nullptr;
    // `canvas` is set inside the lambda and dereferenced after Build, so this relies on Build
    // running the lambda before it returns.
    world.Build([&] {
        GameObject& overlay = BuildFPSOverlay(hudCanvas);
        BuildSkipIntroHint(world, hudCanvas);
        BuildLevelUpBanner(hudCanvas);
        canvas = &CreateCanvas(world, "ShellWindowsCanvas", kShellWindowsSortOrder);
        canvas->AddComponent<InitChildrenAtStart>();
        canvas->AddComponent<KeyboardShortcuts>();
        BuildSettingsWindow(*canvas, overlay);
        BuildRateUsWindow(*canvas);
        BuildPanelBetaWindow(*canvas);
    });
    return *canvas;
}

}  // namespace orc::game
