/*
 * Builds a world-space canvas over a building, holding a ring and one or two rows of icon and
 * number, and hands the ring to the building as its status bar. Registration passes Dress to the
 * building templates; Dress forwards to Attach, which picks the ring by building type. Both kinds
 * share the canvas, ring and row helpers and differ in their rows and in the component that
 * receives the parts. The objects live under the building, and the pointers handed around do not
 * own them.
 */
#include "game/ui/buildings/BuildingStatusRings.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/buildings/BuildingTemplateData.h"
#include "game/buildings/BuildingTemplates.h"
#include "game/buildings/UpgradeableBuilding.h"
#include "game/camera/Billboard.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/ui/InterfaceStyle.h"
#include "game/ui/InterfaceWidgets.h"
#include "game/ui/buildings/GoldCircularProgressBarUI.h"
#include "game/ui/buildings/HpStrCircularProgressBarUI.h"

namespace orc::game {

namespace {

using Style = InterfaceStyle;

// About four world units across over a building six units wide.
constexpr Vec2 kRingCanvasSize{220, 300};
constexpr float kWorldUnitsPerCanvasUnit = 0.02f;
constexpr const char* kRingSprite = "UI/Ring";
constexpr Vec2 kRingSize{180, 180};
constexpr Color kRingBackColor{0, 0, 0, 0.45f};
constexpr Color kRingFillColor{0.96f, 0.78f, 0.26f, 1};
// Fill from the top, clockwise, like a clock hand running down.
constexpr int kFillFromTop = 2;
constexpr Vec2 kValueIconSize{46, 46};
constexpr float kValueFontSize = 40;
constexpr float kValueRowHeight = 52;

// Turns a missing icon name into an empty string, so the rows can be built without a null check.
// The name is copied, and the result does not depend on the lookup's storage.
std::string SpriteOr(const std::string* sprite) {
    return sprite == nullptr ? std::string() : *sprite;
}

GameObject& CreateRingCanvas(GameObject& buildingRoot) {
    GameObject& canvas = CreateWorldCanvas(buildingRoot.world(), "StatusBar", kRingCanvasSize,
                                           kWorldUnitsPerCanvasUnit, &buildingRoot);
    canvas.transform().SetLocalPosition({0, BuildingStatusRings::kRingHeight, 0});
    canvas.AddComponent<Billboard>();
    return canvas;
}

// Two images with the same sprite and placement: the dark one stays whole as the track, while the
// gold one is drawn in part. Their placements must stay equal or the fill slides off its track.
// Only the fill is returned, since that is the part the progress component needs.
Image& CreateRing(GameObject& canvas) {
    InterfaceWidgets::CreateDecoration(canvas, "RingBackground", kRingSprite,
                                       {{0.5f, 1}, {0, -10}, kRingSize}, kRingBackColor);
    Image& fill = InterfaceWidgets::CreateDecoration(canvas, "RingFill", kRingSprite,
                                                     {{0.5f, 1}, {0, -10}, kRingSize}, kRingFillColor);
    fill.SetType(ImageType::Filled);
    fill.SetFillMethod(FillMethod::Radial360);
    fill.SetFillOrigin(kFillFromTop);
    fill.SetFillClockwise(true);
    return fill;
}

// An icon and a number on one line, `row` lines up from the canvas's bottom edge.
Text& CreateValueRow(GameObject& canvas, std::string name, std::string icon, int row) {
    // Row 0 sits at 8 and row 1 at 8 + 52 = 60; with icons 46 high, 6 units stay free between
    // them.
    const float y = 8 + kValueRowHeight * static_cast<float>(row);
    InterfaceWidgets::CreateDecoration(canvas, name + "Icon", std::move(icon),
                                       {{0, 0}, {24, y}, kValueIconSize})
        .SetPreserveAspect(true);
    // The label starts at 80, right of the icon that ends at 24 + 46 = 70, and is 220 - 90 = 130
    // wide, so it stops 10 units short of the canvas edge.
    return InterfaceWidgets::CreateLabel(canvas, name + "Value", "0", kValueFontSize,
                                         {{0, 0}, {80, y}, {kRingCanvasSize.x - 90, kValueRowHeight}},
                                         TextAlignment::Left);
}

// The single value goes in row 1, directly under the ring, and row 0 stays empty.
CircularProgressBarUI& BuildGoldRing(GameObject& canvas) {
    Image& fill = CreateRing(canvas);
    Text& gold =
        CreateValueRow(canvas, "GoldPerTick",
                       SpriteOr(GameResourcesDatabase::GetResourceIcon(Enums::ResourceType::Gold)), 1);
    auto* ring = canvas.AddComponent<GoldCircularProgressBarUI>();
    ring->SetCircleBarImage(&fill);
    ring->SetGoldPerTickValueText(&gold);
    return *ring;
}

CircularProgressBarUI& BuildHpStrRing(GameObject& canvas) {
    Image& fill = CreateRing(canvas);
    Text& strength = CreateValueRow(
        canvas, "Strength", SpriteOr(GameResourcesDatabase::GetStatIcon(Enums::UnitStatTypes::Strength)), 1);
    Text& health = CreateValueRow(
        canvas, "Health", SpriteOr(GameResourcesDatabase::GetStatIcon(Enums::UnitStatTypes::Health)), 0);
    auto* ring = canvas.AddComponent<HpStrCircularProgressBarUI>();
    ring->SetCircleBarImage(&fill);
    ring->SetStrValueText(&strength);
    ring->SetHpValueText(&health);
    return *ring;
}

}  // namespace

// Both checks come before anything is created, so a rejected object is left without a stray
// canvas. Each call that passes them makes a new canvas, so a building should come through here
// once.
CircularProgressBarUI* BuildingStatusRings::Attach(GameObject& buildingRoot,
                                                   Enums::BuildingType buildingType) {
    if (buildingType == Enums::BuildingType::Empty)
        return nullptr;
    auto* building = buildingRoot.GetComponent<UpgradeableBuilding>();
    if (building == nullptr)
        return nullptr;
    GameObject& canvas = CreateRingCanvas(buildingRoot);
    // Farm is the one special case: a type added to the enum later gets the Strength and Health
    // ring unless it is handled here.
    CircularProgressBarUI& ring =
        buildingType == Enums::BuildingType::Farm ? BuildGoldRing(canvas) : BuildHpStrRing(canvas);
    building->SetStatusBar(&ring);
    return &ring;
}

void BuildingStatusRings::Dress(GameObject& root, const BuildingTemplateData& data) {
    // The returned pointer can be dropped: null just means that this object carries no ring.
    Attach(root, data.buildingType);
}

void BuildingStatusRings::RegisterBuildingTemplates(TemplateRegistry& templates) {
    BuildingTemplates::Register(templates, Dress);
}

}  // namespace orc::game
