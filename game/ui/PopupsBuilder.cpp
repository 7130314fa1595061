#include "game/ui/PopupsBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/InterfaceStyle.h"
#include "game/ui/InterfaceWidgets.h"
#include "game/ui/OKPopupWindow.h"
#include "game/ui/OkPopupWithImage.h"
#include "game/ui/PopupsCanvas.h"
#include "game/ui/YesNoPopupWindow.h"

namespace orc::game {

namespace {

using Style = InterfaceStyle;

constexpr Vec2 kPanelSize{940, 760};
constexpr Vec2 kPanelWithImageSize{940, 1060};
constexpr Vec2 kActionButtonSize{380, 140};
constexpr float kActionButtonsY = 70;
constexpr float kActionButtonsSpread = 210;
constexpr Vec2 kCloseButtonSize{110, 110};
constexpr Vec2 kImageSize{320, 320};

// The parts every popup has: the dimmed area around it (a tap there closes it), the panel,
// title, body and close button.
struct PopupParts {
    GameObject* window = nullptr;
    GameObject* panel = nullptr;
    Button* closeArea = nullptr;
    Button* closeButton = nullptr;
    Text* title = nullptr;
    Text* body = nullptr;
};

PopupParts CreatePopupFrame(GameObject& canvas, std::string name, Vec2 panelSize, float bodyTop,
                            float bodyHeight) {
    PopupParts parts;
    GameObject& window = CreateUiObject(canvas, std::move(name));
    RectTransform::Of(window).Stretch();
    window.AddComponent<CanvasGroup>();
    // Authored hidden: the canvas wakes it at scene start.
    window.SetActive(false);
    parts.window = &window;

    Button& closeArea = orc::CreateButton(window, "CloseWindowArea");
    RectTransform::Of(closeArea.gameObject()).Stretch();
    closeArea.TargetImage()->SetColor(Style::kDimmedBackground);
    closeArea.SetTransition(SelectionTransition::None);
    parts.closeArea = &closeArea;

    // The panel catches taps itself, so a tap on it never counts as a tap around the window.
    Image& panel = orc::CreateImage(window, "Panel", Style::kPanelSprite);
    panel.Rect().Place({0.5f, 0.5f}, {0, 0}, panelSize);
    panel.SetColor(Style::kPanelColor);
    parts.panel = &panel.gameObject();

    parts.title = &InterfaceWidgets::CreateLabel(panel.gameObject(), "Title", "", Style::kTitleFontSize,
                                                 {{0.5f, 1}, {0, -40}, {panelSize.x - 300, 120}});
    parts.body = &InterfaceWidgets::CreateLabel(panel.gameObject(), "Body", "", Style::kBodyFontSize,
                                                {{0.5f, 1}, {0, -bodyTop}, {panelSize.x - 100, bodyHeight}});
    parts.closeButton = &InterfaceWidgets::CreateButton(
        panel.gameObject(), "CloseButton", Style::kCloseSprite, "", {{1, 1}, {-24, -24}, kCloseButtonSize});
    return parts;
}

template <typename Popup>
Popup& AttachPopup(const PopupParts& parts) {
    auto* popup = parts.window->AddComponent<Popup>();
    popup->SetCloseWindowClickableArea(parts.closeArea);
    popup->SetCloseButton(parts.closeButton);
    popup->SetPopupTitleText(parts.title);
    popup->SetPopupBodyText(parts.body);
    return *popup;
}

ButtonWithText& CreateActionButton(GameObject& panel, std::string name, std::string caption, float x,
                                   Color color) {
    return InterfaceWidgets::CreateButtonWithText(
        panel, std::move(name), Style::kButtonSprite, std::move(caption),
        {{0.5f, 0}, {x, kActionButtonsY}, kActionButtonSize}, 0, color);
}

void BuildYesNoPopup(GameObject& canvas) {
    const PopupParts parts = CreatePopupFrame(canvas, "YesNoPopupWindow", kPanelSize, 180, 360);
    auto& popup = AttachPopup<YesNoPopupWindow>(parts);
    popup.SetConfirmButton(&CreateActionButton(*parts.panel, "ConfirmButton", "Yes", kActionButtonsSpread,
                                               Style::kConfirmColor));
    popup.SetDeclineButton(&CreateActionButton(*parts.panel, "DeclineButton", "Cancel", -kActionButtonsSpread,
                                               Style::kDeclineColor));
}

void BuildOkPopup(GameObject& canvas) {
    const PopupParts parts = CreatePopupFrame(canvas, "OKPopupWindow", kPanelSize, 180, 360);
    auto& popup = AttachPopup<OKPopupWindow>(parts);
    popup.SetConfirmButton(&CreateActionButton(*parts.panel, "ConfirmButton", "OK", 0, Style::kConfirmColor));
}

void BuildOkPopupWithImage(GameObject& canvas) {
    const PopupParts parts = CreatePopupFrame(canvas, "OkPopupWithImage", kPanelWithImageSize, 530, 300);
    auto& popup = AttachPopup<OkPopupWithImage>(parts);
    Image& image = orc::CreateImage(*parts.panel, "Image");
    image.Rect().Place({0.5f, 1}, {0, -180}, kImageSize);
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    popup.SetImage(&image);
    popup.SetConfirmButton(&CreateActionButton(*parts.panel, "ConfirmButton", "OK", 0, Style::kConfirmColor));
}

}  // namespace

GameObject& BuildPopupsCanvas(World& world) {
    if (auto* existing = world.FindFirst<PopupsCanvas>(true))
        return existing->gameObject();
    GameObject* canvas = nullptr;
    world.Build([&] {
        canvas = &CreateCanvas(world, "PopupsCanvas", Style::kPopupsSortOrder);
        canvas->AddComponent<PopupsCanvas>();
        BuildYesNoPopup(*canvas);
        BuildOkPopup(*canvas);
        BuildOkPopupWithImage(*canvas);
    });
    return *canvas;
}

}  // namespace orc::game
