/*
 * Builds the shared popups in code, under one canvas. BuildPopupsCanvas hands back a canvas that
 * is already there, and otherwise creates one with its components and runs the three popup
 * builders on it. Each builder makes a frame, attaches its popup component with the title and body
 * labels, then adds the action buttons and, in one case, a picture.
 */
#include "game/ui/PopupsBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/InterfaceStyle.h"
#include "game/ui/InterfaceWidgets.h"
#include "game/ui/OKPopupWindow.h"
#include "game/ui/OkPopupWithImage.h"
#include "game/ui/PopupsCanvas.h"
#include "game/ui/SaveNoticePopup.h"
#include "game/ui/WindowFrame.h"
#include "game/ui/YesNoPopupWindow.h"

namespace orc::game {

namespace {

using Style = InterfaceStyle;

constexpr Vec2 kPanelSize{940, 760};
constexpr Vec2 kPanelWithImageSize{940, 1060};
constexpr Vec2 kActionButtonSize{380, 140};
constexpr float kActionButtonsY = 70;
// Two buttons at +210 and -210 lie 420 apart, so with a width of 380 they keep a gap of 40.
constexpr float kActionButtonsSpread = 210;
constexpr Vec2 kImageSize{320, 320};

// A popup's frame, its body text `bodyHeight` tall from `bodyTop` below the top of the panel.
WindowFrame CreatePopupFrame(GameObject& canvas, std::string name, Vec2 panelSize, float bodyTop,
                             float bodyHeight) {
    // Offsets count from the top centre with y pointing up, hence the minus. On a panel 940 wide
    // the title gets 640 and the body 840.
    return WindowFrame::Create(canvas, std::move(name), panelSize, "", {panelSize.x - 300, 120},
                               Placement{{0.5f, 1}, {0, -bodyTop}, {panelSize.x - 100, bodyHeight}});
}

template <typename Popup>
Popup& AttachPopup(const WindowFrame& frame) {
    auto& popup = frame.Attach<Popup>();
    popup.SetPopupTitleText(frame.title);
    popup.SetPopupBodyText(frame.body);
    return popup;
}

ButtonWithText& CreateActionButton(GameObject& panel, std::string name, std::string caption, float x,
                                   Color color) {
    return InterfaceWidgets::CreateButtonWithText(
        panel, std::move(name), Style::kButtonSprite, std::move(caption),
        {{0.5f, 0}, {x, kActionButtonsY}, kActionButtonSize}, 0, color);
}

void BuildYesNoPopup(GameObject& canvas) {
    const WindowFrame frame = CreatePopupFrame(canvas, "YesNoPopupWindow", kPanelSize, 180, 360);
    auto& popup = AttachPopup<YesNoPopupWindow>(frame);
    popup.SetConfirmButton(&CreateActionButton(*frame.panel, "ConfirmButton", "Yes", kActionButtonsSpread,
                                               Style::kConfirmColor));
    // The negative offset puts Cancel to the left of Yes.
    popup.SetDeclineButton(&CreateActionButton(*frame.panel, "DeclineButton", "Cancel", -kActionButtonsSpread,
                                               Style::kDeclineColor));
}

void BuildOkPopup(GameObject& canvas) {
    const WindowFrame frame = CreatePopupFrame(canvas, "OKPopupWindow", kPanelSize, 180, 360);
    auto& popup = AttachPopup<OKPopupWindow>(frame);
    popup.SetConfirmButton(&CreateActionButton(*frame.panel, "ConfirmButton", "OK", 0, Style::kConfirmColor));
}

void BuildOkPopupWithImage(GameObject& canvas) {
    // The body starts 350 lower than in the other popups, making room for the 320-high picture. It
    // is also 60 shorter, so on this taller panel it leaves 230 beneath it, against 220 in the
    // others.
    const WindowFrame frame = CreatePopupFrame(canvas, "OkPopupWithImage", kPanelWithImageSize, 530, 300);
    auto& popup = AttachPopup<OkPopupWithImage>(frame);
    Image& image = orc::CreateImage(*frame.panel, "Image");
    image.Rect().Place({0.5f, 1}, {0, -180}, kImageSize);
    image.SetPreserveAspect(true);
    // The picture is decoration and must not catch taps.
    image.SetRaycastTarget(false);
    popup.SetImage(&image);
    popup.SetConfirmButton(&CreateActionButton(*frame.panel, "ConfirmButton", "OK", 0, Style::kConfirmColor));
}

}  // namespace

GameObject& BuildPopupsCanvas(World& world) {
    if (auto* existing = world.FindFirst<PopupsCanvas>(true))
        return existing->gameObject();
    GameObject* canvas = nullptr;
    // The popups register their confirm button once, in Start, so the labels and buttons have to
    // be in place before that. The callback must also have run when Build returns, because canvas
    // is dereferenced right after.
    world.Build([&] {
        canvas = &CreateCanvas(world, "PopupsCanvas", Style::kPopupsSortOrder);
        canvas->AddComponent<PopupsCanvas>();
        // Sits on the canvas, not on the OK popup, whose own object is inactive while it is
        // closed.
        canvas->AddComponent<SaveNoticePopup>();
        BuildYesNoPopup(*canvas);
        BuildOkPopup(*canvas);
        BuildOkPopupWithImage(*canvas);
    });
    return *canvas;
}

}  // namespace orc::game
