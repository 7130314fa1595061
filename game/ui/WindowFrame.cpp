/*
 * Builds the object tree that windows and popups share and hands back plain pointers to its parts.
 * The root stretches over the canvas and carries the full-size close area and the centred panel;
 * title, optional body and close button are children of the panel, so they move with it. The tree
 * comes out inactive and with no clicks wired: that is left to the window component that Attach
 * adds afterwards.
 */
#include "game/ui/WindowFrame.h"

#include <utility>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/InterfaceStyle.h"

namespace orc::game {

namespace {

using Style = InterfaceStyle;

constexpr Vec2 kCloseButtonSize{110, 110};

}  // namespace

WindowFrame WindowFrame::Create(GameObject& canvas, std::string name, Vec2 panelSize, std::string title,
                                Vec2 titleSize, std::optional<Placement> body) {
    WindowFrame frame;
    GameObject& window = CreateUiObject(canvas, std::move(name));
    RectTransform::Of(window).Stretch();
    // WindowBehaviour's Group() looks for this group before adding one of its own.
    window.AddComponent<CanvasGroup>();
    // Authored hidden: the canvas wakes it at scene start.
    window.SetActive(false);
    frame.window = &window;

    Button& closeArea = orc::CreateButton(window, "CloseWindowArea");
    RectTransform::Of(closeArea.gameObject()).Stretch();
    closeArea.TargetImage()->SetColor(Style::kDimmedBackground);
    closeArea.SetTransition(SelectionTransition::None);
    frame.closeArea = &closeArea;

    // The panel catches taps itself, so a tap on it never counts as a tap around the window.
    Image& panel = orc::CreateImage(window, "Panel", Style::kPanelSprite);
    panel.Rect().Place({0.5f, 0.5f}, {0, 0}, panelSize);
    panel.SetColor(Style::kPanelColor);
    frame.panel = &panel.gameObject();

    frame.title = &InterfaceWidgets::CreateLabel(panel.gameObject(), "Title", std::move(title),
                                                 Style::kTitleFontSize, {{0.5f, 1}, {0, -40}, titleSize});
    // Without a placement frame.body stays null, so a window that writes body text must ask for
    // one here.
    if (body)
        frame.body =
            &InterfaceWidgets::CreateLabel(panel.gameObject(), "Body", "", Style::kBodyFontSize, *body);
    frame.closeButton = &InterfaceWidgets::CreateButton(
        panel.gameObject(), "CloseButton", Style::kCloseSprite, "", {{1, 1}, {-24, -24}, kCloseButtonSize});
    return frame;
}

}  // namespace orc::game
