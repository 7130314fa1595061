/*
 * Builds labels, pictures, buttons and scrolling lists on top of the engine's UI factory and
 * applies the game's text colour and layout. The button makers build on one another: CreateButton
 * adds the caption child, and the icon and with-text variants call it and then extend the result.
 * They get the caption back through CaptionOf, which searches by the child's name.
 */
#include "game/ui/InterfaceWidgets.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/InterfaceStyle.h"

namespace orc::game {

namespace {

// No other child of a button may take this name, as CaptionOf stops at the first match.
constexpr const char* kCaptionName = "Label";
constexpr float kCaptionMargin = 8;

}  // namespace

void InterfaceWidgets::Place(GameObject& object, const Placement& placement) {
    RectTransform::Of(object).Place(placement.anchor, placement.position, placement.size);
}

InterfaceWidgets::ScrollingList InterfaceWidgets::MakeScrollingList(Image& view, std::string contentName) {
    view.SetRaycastTarget(true);
    view.gameObject().AddComponent<RectMask>();
    auto* scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    GameObject& content = CreateUiObject(view.gameObject(), std::move(contentName));
    RectTransform& contentRect = RectTransform::Of(content);
    // Anchored along the view's top edge with its pivot there, the content spans the view's width
    // and grows downwards. The zero size delta adds no width and starts it at zero height.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({0, 0});
    scroll->SetViewport(&view.Rect());
    scroll->SetContent(&contentRect);
    return {scroll, content};
}

Text& InterfaceWidgets::CreateLabel(GameObject& parent, std::string name, std::string text, float fontSize,
                                    const Placement& placement, TextAlignment alignment) {
    Text& label = orc::CreateText(parent, std::move(name), std::move(text));
    Place(label.gameObject(), placement);
    label.SetFontSize(fontSize);
    label.SetAlignment(alignment);
    label.SetColor(InterfaceStyle::kTextColor);
    label.SetRaycastTarget(false);
    return label;
}

Image& InterfaceWidgets::CreateDecoration(GameObject& parent, std::string name, std::string sprite,
                                          const Placement& placement, Color color) {
    Image& image = orc::CreateImage(parent, std::move(name), std::move(sprite));
    Place(image.gameObject(), placement);
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

Button& InterfaceWidgets::CreateButton(GameObject& parent, std::string name, std::string sprite,
                                       std::string caption, const Placement& placement, float fontSize,
                                       Color color) {
    // The orc:: prefix is required, as the plain name would find this class's own CreateButton.
    Button& button = orc::CreateButton(parent, std::move(name), std::move(sprite));
    Place(button.gameObject(), placement);
    button.TargetImage()->SetColor(color);
    Text& label = orc::CreateText(button.gameObject(), kCaptionName, std::move(caption));
    label.Rect().Stretch(kCaptionMargin);
    // A size of zero, the header's default, selects the standard button font size.
    label.SetFontSize(fontSize > 0 ? fontSize : InterfaceStyle::kButtonFontSize);
    label.SetColor(InterfaceStyle::kTextColor);
    label.SetRaycastTarget(false);
    return button;
}

ButtonWithText& InterfaceWidgets::CreateButtonWithText(GameObject& parent, std::string name,
                                                       std::string sprite, std::string caption,
                                                       const Placement& placement, float fontSize,
                                                       Color color) {
    Button& button = CreateButton(parent, std::move(name), std::move(sprite), std::move(caption), placement,
                                  fontSize, color);
    GameObject& object = button.gameObject();
    auto* group = object.AddComponent<CanvasGroup>();
    auto* withText = object.AddComponent<ButtonWithText>();
    withText->SetButton(&button);
    withText->SetCanvasGroup(group);
    // CreateButton has just made the caption, so the lookup finds it.
    withText->SetText(CaptionOf(button));
    return *withText;
}

Button& InterfaceWidgets::CreateIconButton(GameObject& parent, std::string name, std::string icon,
                                           std::string caption, const Placement& placement, float fontSize,
                                           Color color) {
    Button& button = CreateButton(parent, std::move(name), InterfaceStyle::kButtonSprite, std::move(caption),
                                  placement, fontSize, color);
    const Vec2 size = placement.size;
    // Picture and caption share the button's height. For a 200 by 200 button with font size 30,
    // the caption takes 42 and the picture's side is min(200, 158) - 16 = 142. The font size must
    // be positive here, since the zero that CreateButton accepts would leave the caption no
    // height.
    const float captionHeight = fontSize * 1.4f;
    const float iconSide = std::min(size.x, size.y - captionHeight) - 2 * kCaptionMargin;
    CreateDecoration(button.gameObject(), "Icon", std::move(icon),
                     {{0.5f, 1}, {0, -kCaptionMargin}, {iconSide, iconSide}})
        .SetPreserveAspect(true);
    // Replaces the stretch that CreateButton gave the caption. It starts 4 above the bottom, so in
    // the 200 by 200 example it ends at 46, while the picture's lower edge is at 50.
    CaptionOf(button)->Rect().Place({0.5f, 0}, {0, kCaptionMargin / 2},
                                    {size.x - kCaptionMargin, captionHeight});
    return button;
}

Text* InterfaceWidgets::CaptionOf(const Button& button) {
    for (Transform* child : button.transform().Children()) {
        GameObject& object = child->gameObject();
        // A child with the right name but no Text gives null, just as a button without such a
        // child does.
        if (object.Name() == kCaptionName)
            return object.GetComponent<Text>();
    }
    return nullptr;
}

}  // namespace orc::game
