/*
 * Builds the templates of small effects that show over the world and registers them by name with a
 * World. Register passes RegisterOnce a builder for each name; a builder receives the root object
 * and fills it with components and child objects. A pop-up gets a path object and an icon canvas
 * that follows it, while the floating text is a single label. In both, the animation component on
 * the root is handed the text it works on.
 */
#include "game/ui/HudEffectTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/path/BezierPath.h"
#include "engine/path/PathCreator.h"
#include "engine/path/PathFollower.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/ui/InterfaceStyle.h"
#include "game/ui/ResourceAnimation.h"
#include "game/ui/TextAnimation.h"

namespace orc::game {

namespace {

// A pop-up rises about three units in an arc, within its 0.3 s show time.
constexpr float kPopUpSpeed = 12;
constexpr float kWorldUnitsPerCanvasUnit = 0.01f;
// At 0.01 world units per canvas unit this is a square of 1.2 by 1.2 units; the floating text's
// canvas below is 3 by 1.
constexpr Vec2 kPopUpCanvasSize{120, 120};
constexpr Vec2 kFloatingTextCanvasSize{300, 100};

std::string IconOf(Enums::ResourceType type) {
    const std::string* sprite = GameResourcesDatabase::GetResourceIcon(type);
    // Without an icon in the database, the enum's name stands in as the sprite name.
    return sprite != nullptr ? *sprite : Enums::GetEnumName(type);
}

void BuildPopUp(GameObject& root, Enums::ResourceType type) {
    World& world = root.world();
    auto* animation = root.AddComponent<ResourceAnimation>();
    GameObject& path = world.CreateObject("Path", &root.transform());
    auto* curve = path.AddComponent<PathCreator>();
    curve->SetPath(BezierPath::ThroughPoints({{0, 0, 0}, {0.6f, 2.2f, 0}, {1.2f, 3, 0}}));

    GameObject& icon = CreateWorldCanvas(world, "Icon", kPopUpCanvasSize, kWorldUnitsPerCanvasUnit, &root);
    auto* follower = icon.AddComponent<PathFollower>(curve);
    follower->SetSpeed(kPopUpSpeed);
    follower->SetEndOfPath(EndOfPathInstruction::Stop);
    Image& image = CreateImage(icon, "Picture", IconOf(type));
    image.Rect().Stretch();
    image.SetRaycastTarget(false);
    // The amount rides with the picture, to its right.
    Text& amount = CreateText(icon, "Amount");
    // The anchor point serves as the pivot too, so this box is 240 wide with its right edge 240
    // beyond the picture's. Its left edge thus meets the picture's right edge, where the
    // left-aligned amount begins.
    amount.Rect().Place({1, 0.5f}, {2 * kPopUpCanvasSize.x, 0}, {2 * kPopUpCanvasSize.x, kPopUpCanvasSize.y});
    amount.SetFontSize(InterfaceStyle::kTitleFontSize * 1.5f);
    amount.SetAlignment(TextAlignment::Left);
    amount.SetRaycastTarget(false);
    animation->SetAmountText(&amount);
}

void BuildFloatingText(GameObject& root) {
    GameObject& canvas =
        CreateWorldCanvas(root.world(), "Label", kFloatingTextCanvasSize, kWorldUnitsPerCanvasUnit, &root);
    Text& label = CreateText(canvas, "Text");
    label.Rect().Stretch();
    label.SetFontSize(InterfaceStyle::kTitleFontSize);
    label.SetRaycastTarget(false);
    root.AddComponent<TextAnimation>()->SetText(&label);
}

void RegisterOnce(World& world, std::string_view name, TemplateBuilder builder) {
    // Keeping the first registration lets Register run again on the same world without replacing a
    // template.
    if (!world.templates().Has(name))
        world.templates().Register(std::string(name), std::move(builder));
}

}  // namespace

std::string_view HudEffectTemplates::PopUpFor(Enums::ResourceType resourceType) {
    switch (resourceType) {
        case Enums::ResourceType::Wood:
            return kWoodPopUp;
        case Enums::ResourceType::Stone:
            return kStonePopUp;
        default:
            // Callers must test for the empty name before they ask for a template.
            return {};
    }
}

void HudEffectTemplates::Register(World& world) {
    RegisterOnce(world, kWoodPopUp, [](GameObject& root) { BuildPopUp(root, Enums::ResourceType::Wood); });
    RegisterOnce(world, kStonePopUp, [](GameObject& root) { BuildPopUp(root, Enums::ResourceType::Stone); });
    RegisterOnce(world, kFloatingText, BuildFloatingText);
}

}  // namespace orc::game
