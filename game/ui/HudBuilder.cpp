/*
 * Lays out the heads-up display in code: a canvas with one strip along the top and one along the
 * bottom, both filled from the size constants below. The builders create the buttons, labels and
 * icons first, then add the component that drives them and hand it those parts. TopBar, BottomBar,
 * the resource counters and the bonus button thus get their references here and do not search for
 * them. Last, both strips are listed with a HideUI on the canvas, which switches them off during
 * cinematics.
 */
#include "game/ui/HudBuilder.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/core/Enums.h"
#include "game/services/AdStatsBonusUI.h"
#include "game/ui/BottomBar.h"
#include "game/ui/HideUI.h"
#include "game/ui/InterfaceStyle.h"
#include "game/ui/InterfaceWidgets.h"
#include "game/ui/ResourceBarUI.h"
#include "game/ui/TopBar.h"
#include "game/ui/units/UnitWindowsBuilder.h"

namespace orc::game {

namespace {

using Style = InterfaceStyle;

constexpr float kTopBarHeight = 310;
constexpr float kBottomBarHeight = 230;
constexpr float kEdge = 20;

constexpr Vec2 kResourceBarSize{250, 100};
// From one bar's left edge to the next: the width of 250 plus a gap of 12. Change it together with
// kResourceBarSize or the bars overlap.
constexpr float kResourceBarStep = 262;
constexpr Vec2 kResourceIconSize{76, 76};

constexpr Vec2 kTopButtonSize{200, 150};
constexpr float kTopButtonsY = -140;

// Between the beta-panel and the settings buttons.
constexpr Vec2 kBonusButtonSize{380, 150};
// Comes to -(20 * 2 + 200) = -240 from the right edge: the settings button's margin and width take
// 220, and 20 remain as the gap between the two.
constexpr float kBonusButtonX = -(kEdge * 2 + kTopButtonSize.x);
constexpr float kBonusIconSide = 100;
constexpr float kBonusFontSize = 40;
// The icon starts at 15 and is 100 wide, so it ends at 115 and the text begins 10 further on, at
// 125.
constexpr float kBonusTextX = kBonusIconSide + 25;  // right of the icon
constexpr Color kBonusColor{0.45f, 0.25f, 0.6f, 0.9f};
constexpr Color kBonusValueColor{0.55f, 1.0f, 0.45f, 1};

// Has to match the slots BuildBottomBar fills, 0 to 4, since the row is centred by this count.
// Five buttons of 208 and four gaps of 4 make 1056.
constexpr int kBottomButtonCount = 5;
constexpr Vec2 kBottomButtonSize{208, 170};
constexpr float kBottomButtonSpacing = 4;
constexpr Vec2 kMarkerSize{60, 60};
constexpr Vec2 kFinishButtonSize{560, 150};
constexpr Vec2 kUnitsButtonSize{200, 150};

// A strip across the whole width at the top (edge 1) or bottom (edge 0) of the screen.
GameObject& CreateStrip(GameObject& canvas, std::string name, float edge, float height) {
    GameObject& strip = CreateUiObject(canvas, std::move(name));
    RectTransform& rect = RectTransform::Of(strip);
    // Both anchors sit on the same edge but span x from 0 to 1, so the width follows the canvas
    // and the size delta of 0 adds nothing to it. With the pivot on that edge too, the height
    // grows inwards, onto the screen.
    rect.SetAnchors({0, edge}, {1, edge});
    rect.SetPivot({0.5f, edge});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({0, height});
    return strip;
}

void CreateResourceBar(GameObject& strip, Enums::ResourceType type, int slot) {
    const std::string name = Enums::GetEnumName(type);
    // The slot sets the distance from the left: slot 2 starts at 20 + 262 * 2 = 544.
    Image& background = InterfaceWidgets::CreateDecoration(
        strip, name + "Bar", Style::kButtonSprite,
        {{0, 1}, {kEdge + kResourceBarStep * static_cast<float>(slot), -kEdge}, kResourceBarSize},
        Style::kHudPanelColor);
    GameObject& bar = background.gameObject();
    Image& icon =
        InterfaceWidgets::CreateDecoration(bar, "Icon", "", {{0, 0.5f}, {10, 0}, kResourceIconSize});
    icon.SetPreserveAspect(true);
    // The icon ends at 10 + 76 = 86, so the amount starts at 96. Its width of 250 - 104 = 146 ends
    // it at 242, leaving 8 free on the right.
    Text& amount = InterfaceWidgets::CreateLabel(bar, "Amount", "0", Style::kAmountFontSize,
                                                 {{0, 0.5f}, {96, 0}, {kResourceBarSize.x - 104, 80}},
                                                 TextAlignment::Left);
    auto* counter = bar.AddComponent<ResourceBarUI>();
    counter->SetResourceType(type);
    counter->SetResourceIcon(&icon);
    counter->SetResourceAmountText(&amount);
}

Button& CreateHudButton(GameObject& strip, std::string name, const char* icon, std::string caption,
                        const Placement& placement) {
    return InterfaceWidgets::CreateIconButton(strip, std::move(name), icon, std::move(caption), placement,
                                              Style::kCaptionFontSize, Style::kHudButtonColor);
}

// "Boost" with the advertisement's play sign; the value ("+50%") and the countdown ("01:59")
// appear under the caption while a bonus runs.
void CreateAdStatsBonusButton(GameObject& strip) {
    Button& button = InterfaceWidgets::CreateButton(
        strip, "AdStatsBonusButton", Style::kButtonSprite, "Boost",
        {{1, 1}, {kBonusButtonX, kTopButtonsY}, kBonusButtonSize}, Style::kButtonFontSize, kBonusColor);
    GameObject& object = button.gameObject();
    InterfaceWidgets::CreateDecoration(object, "Icon", Style::kPlaySprite,
                                       {{0, 0.5f}, {15, 0}, {kBonusIconSide, kBonusIconSide}})
        .SetPreserveAspect(true);
    // 380 - 125 - 10 = 245. The caption takes this full width at the top; below it the value gets
    // 137.5 and the countdown 107.5, which add up to 245, so the two share a line without
    // overlapping.
    const float textWidth = kBonusButtonSize.x - kBonusTextX - 10;
    InterfaceWidgets::CaptionOf(button)->Rect().Place({0, 1}, {kBonusTextX, -8}, {textWidth, 66});
    Text& value = InterfaceWidgets::CreateLabel(object, "BonusValue", "", kBonusFontSize,
                                                {{0, 0}, {kBonusTextX, 10}, {textWidth / 2 + 15, 60}},
                                                TextAlignment::Left);
    value.SetColor(kBonusValueColor);
    Text& timer =
        InterfaceWidgets::CreateLabel(object, "BonusTimer", "", kBonusFontSize,
                                      {{1, 0}, {-10, 10}, {textWidth / 2 - 15, 60}}, TextAlignment::Right);
    auto* ui = object.AddComponent<AdStatsBonusUI>();
    ui->SetGetStatsBonusButton(&button);
    ui->SetBonusValueText(&value);
    ui->SetTimerText(&timer);
}

GameObject& BuildTopBar(GameObject& canvas) {
    GameObject& strip = CreateStrip(canvas, "TopBar", 1, kTopBarHeight);
    // The order here is the order on screen, from left to right.
    const std::array types{Enums::ResourceType::Gold, Enums::ResourceType::Wood, Enums::ResourceType::Stone,
                           Enums::ResourceType::Crystals};
    for (int slot = 0; slot < static_cast<int>(types.size()); ++slot)
        CreateResourceBar(strip, types[slot], slot);

    Button& shop = CreateHudButton(strip, "ShopButton", Style::kShopSprite, "Shop",
                                   {{0, 1}, {kEdge, kTopButtonsY}, kTopButtonSize});
    Button& beta = CreateHudButton(strip, "BetaPanelButton", Style::kBetaSprite, "Beta",
                                   {{0, 1}, {kEdge * 2 + kTopButtonSize.x, kTopButtonsY}, kTopButtonSize});
    Button& settings = CreateHudButton(strip, "SettingsButton", Style::kSettingsSprite, "Settings",
                                       {{1, 1}, {-kEdge, kTopButtonsY}, kTopButtonSize});
    CreateAdStatsBonusButton(strip);
    auto* bar = strip.AddComponent<TopBar>();
    bar->SetShowShopButton(&shop);
    bar->SetShowBetaPanelButton(&beta);
    bar->SetSettingsButton(&settings);
    return strip;
}

Button& CreateBottomButton(GameObject& strip, std::string name, const char* icon, std::string caption,
                           int slot) {
    const float rowWidth =
        kBottomButtonSize.x * kBottomButtonCount + kBottomButtonSpacing * (kBottomButtonCount - 1);
    // Centre of the slot, measured from the middle of the strip. With a row of 1056, slot 0 lies
    // at -528 + 104 = -424, slot 2 at 0 and slot 4 at 424.
    const float x = -rowWidth / 2 + (kBottomButtonSize.x + kBottomButtonSpacing) * static_cast<float>(slot) +
                    kBottomButtonSize.x / 2;
    return CreateHudButton(strip, std::move(name), icon, std::move(caption),
                           {{0.5f, 0}, {x, kEdge + 10}, kBottomButtonSize});
}

GameObject& BuildBottomBar(GameObject& canvas) {
    GameObject& strip = CreateStrip(canvas, "BottomBar", 0, kBottomBarHeight);
    InterfaceWidgets::CreateDecoration(strip, "Background", "", {}, Style::kBarBackground).Rect().Stretch();
    Button& toBase = CreateBottomButton(strip, "ToBaseButton", Style::kTownSprite, "Base", 0);
    Button& toFight = CreateBottomButton(strip, "ToFightButton", Style::kFightSprite, "Fight", 1);
    Button& inventory = CreateBottomButton(strip, "InventoryButton", Style::kInventorySprite, "Inventory", 2);
    Button& cards = CreateBottomButton(strip, "CardsButton", Style::kCardsSprite, "Cards", 3);
    Button& collections =
        CreateBottomButton(strip, "CollectionsButton", Style::kCollectionsSprite, "Collection", 4);
    // A child of the cards button, so it moves and disappears with it; the bar switches it on and
    // off separately.
    Image& marker = InterfaceWidgets::CreateDecoration(
        cards.gameObject(), "ExclamationMark", Style::kExclamationSprite, {{1, 1}, {-6, -6}, kMarkerSize});

    // Anchored to the strip's top edge and raised by 150 + 40 = 190, its height plus a gap, which
    // puts it above the strip. As a child of the strip it is still hidden along with the bar.
    Button& finish =
        InterfaceWidgets::CreateButton(strip, "FinishLevelButton", Style::kButtonSprite, "Finish level",
                                       {{0.5f, 1}, {0, kFinishButtonSize.y + 40}, kFinishButtonSize},
                                       Style::kTitleFontSize, Style::kFinishColor);

    // Beside the finish-level button, clear of it.
    BuildUnitsButton(strip, {{0, 1}, {kEdge, kFinishButtonSize.y + 40}, kUnitsButtonSize});

    // Added once the parts exist, then given them all at once; BottomBar expects them before it
    // wakes.
    auto* bar = strip.AddComponent<BottomBar>();
    bar->SetToBaseButton(&toBase);
    bar->SetToFightButton(&toFight);
    bar->SetOpenInventoryButton(&inventory);
    bar->SetOpenCardsWindowButton(&cards);
    bar->SetOpenCollectionsWindowButton(&collections);
    bar->SetFinishLevelButton(&finish);
    bar->SetCardsExclamationMark(&marker.gameObject());
    return strip;
}

}  // namespace

GameObject& BuildHudCanvas(World& world) {
    GameObject* canvas = nullptr;
    // Both strips and their components are put together within this one call. It has to run the
    // function before it returns, because the canvas pointer filled inside is dereferenced right
    // after.
    world.Build([&] {
        canvas = &CreateCanvas(world, "HudCanvas", Style::kHudSortOrder);
        GameObject& topBar = BuildTopBar(*canvas);
        GameObject& bottomBar = BuildBottomBar(*canvas);
        // Sits on the canvas and not on a strip, so hiding the strips does not deactivate the
        // component that has to bring them back.
        auto* hide = canvas->AddComponent<HideUI>();
        hide->AddItemToHide(topBar);
        hide->AddItemToHide(bottomBar);
    });
    return *canvas;
}

}  // namespace orc::game
