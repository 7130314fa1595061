/*
 * Builds the units, cards and unit windows on one canvas, and separately a units button with a
 * badge for another parent. Each builder creates the objects first, then hands them through
 * setters to the component that drives them; that component does the later showing, hiding and
 * filling in. The card slot is not built with its window: its builder is registered as a template
 * under a key, and the cards window receives that key and the grid to use as parent. Placements
 * here give an anchor, an offset from it and a size, so a negative y under a top anchor goes down.
 */
#include "game/ui/units/UnitWindowsBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/fx/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/InterfaceStyle.h"
#include "game/ui/InterfaceWidgets.h"
#include "game/ui/Shine.h"
#include "game/ui/WindowFrame.h"
#include "game/ui/WindowsCanvas.h"
#include "game/ui/units/AddStatPointUI.h"
#include "game/ui/units/CardsWindow.h"
#include "game/ui/units/ShowroomUnit.h"
#include "game/ui/units/UnitCardDisplay.h"
#include "game/ui/units/UnitInfoWindow.h"
#include "game/ui/units/UnitLockUI.h"
#include "game/ui/units/UpdateSkillPoints.h"
#include "game/ui/units/UpdateXPBar.h"
#include "game/ui/units/UpgradeUnitsWindow.h"

namespace orc::game {

namespace {

using Style = InterfaceStyle;
using Stat = Enums::UnitStatTypes;

// Used both to register the template and to refer to it from the cards window; the two must agree,
// or the window's reference names nothing.
constexpr const char* kCardTemplate = "UI/UnitCardDisplay";
constexpr const char* kGoldIcon = "Gold";
constexpr const char* kHealthIcon = "Icons/Stats/Health";
constexpr const char* kStrengthIcon = "Icons/Stats/Strength";

// Above the building windows, below the shared popups.
constexpr int kUnitWindowsSortOrder = 60;

constexpr Vec2 kTitleSize{700, 110};
constexpr float kSmallFontSize = 40;
constexpr Color kGainColor{0.45f, 1.0f, 0.4f, 1};
constexpr Color kCardColor{0.24f, 0.2f, 0.16f, 1};
constexpr Color kBarTrackColor{0, 0, 0, 0.5f};
constexpr Color kBadgeColor{0.85f, 0.15f, 0.12f, 1};

// --- Units window ---------------------------------------------------------------------------

constexpr Vec2 kUnitsPanelSize{1000, 1560};
constexpr Vec2 kFigureSize{420, 420};
constexpr Vec2 kStepButtonSize{150, 150};
constexpr Vec2 kStatLineSize{900, 140};
constexpr Vec2 kAddPointButtonSize{150, 130};

// Makes a bar for display only. The background is created before the fill so that the fill is
// drawn over it, and both are stretched, so the placement of the bar alone decides their size.
Slider& CreateBar(GameObject& parent, std::string name, const Placement& placement) {
    GameObject& object = CreateUiObject(parent, std::move(name));
    InterfaceWidgets::Place(object, placement);
    auto* slider = object.AddComponent<Slider>();
    InterfaceWidgets::CreateDecoration(object, "Background", Style::kButtonSprite, {}, kBarTrackColor)
        .Rect()
        .Stretch();
    // The fill gets a parent of its own that spans the bar, which gives the rectangle driven by
    // the slider the full bar as its reference.
    GameObject& fillArea = CreateUiObject(object, "Fill Area");
    RectTransform::Of(fillArea).Stretch();
    Image& fill = InterfaceWidgets::CreateDecoration(fillArea, "Fill", Style::kButtonSprite, {}, kGainColor);
    fill.Rect().Stretch();
    slider->SetFillRect(&fill.Rect());
    // The bar reports a value and is not an input, so the player must not be able to drag it.
    slider->SetInteractable(false);
    return *slider;
}

// Builds one statistic's line at offset y from the top centre of the panel and returns its
// component, which the caller hands to the window. The line object itself carries the component,
// next to the parts it works with.
AddStatPointUI& CreateStatLine(GameObject& panel, std::string name, Stat stat, std::string caption, float y) {
    GameObject& line = CreateUiObject(panel, std::move(name));
    InterfaceWidgets::Place(line, {{0.5f, 1}, {0, y}, kStatLineSize});
    InterfaceWidgets::CreateDecoration(line, "Background", Style::kButtonSprite, {}, Style::kBarBackground)
        .Rect()
        .Stretch();
    Image& icon = InterfaceWidgets::CreateDecoration(line, "Icon", "", {{0, 0.5f}, {20, 0}, {100, 100}});
    icon.SetPreserveAspect(true);
    InterfaceWidgets::CreateLabel(line, "Name", std::move(caption), Style::kButtonFontSize,
                                  {{0, 0.5f}, {140, 0}, {300, 80}}, TextAlignment::Left);
    Text& value = InterfaceWidgets::CreateLabel(line, "Value", "0", Style::kButtonFontSize,
                                                {{0, 0.5f}, {450, 0}, {250, 80}}, TextAlignment::Left);
    ButtonWithText& add = InterfaceWidgets::CreateButtonWithText(
        line, "AddPointButton", Style::kButtonSprite, "+", {{1, 0.5f}, {-10, 0}, kAddPointButtonSize},
        Style::kTitleFontSize, Style::kConfirmColor);
    auto* ui = line.AddComponent<AddStatPointUI>();
    ui->SetUnitStatType(stat);
    ui->SetStatIcon(&icon);
    ui->SetStatValueText(&value);
    ui->SetAddStatButton(&add);
    return *ui;
}

void BuildUpgradeUnitsWindow(GameObject& canvas) {
    const WindowFrame frame =
        WindowFrame::Create(canvas, "UpgradeUnitsWindow", kUnitsPanelSize, "Units", kTitleSize);
    GameObject& panel = *frame.panel;
    auto& window = frame.Attach<UpgradeUnitsWindow>();

    window.SetUnitNameText(&InterfaceWidgets::CreateLabel(panel, "UnitName", "", Style::kTitleFontSize,
                                                          {{0.5f, 1}, {0, -160}, {600, 90}}));
    GameObject& showroom = CreateUiObject(panel, "Showroom");
    InterfaceWidgets::Place(showroom, {{0.5f, 1}, {0, -260}, kFigureSize});
    // One figure is made for each unit type, all stretched over the same showroom area. The enum
    // name serves as both object name and picture name, as in "Cards/Swordsman", so a new type
    // needs a picture under its enum name.
    for (const auto unit : Enums::GetEnumValues<Enums::UnitNames>()) {
        const std::string name = Enums::GetEnumName(unit);
        Image& figure = InterfaceWidgets::CreateDecoration(showroom, name, "Cards/" + name, {});
        figure.Rect().Stretch();
        figure.SetPreserveAspect(true);
        auto* animator = figure.gameObject().AddComponent<Animator>();
        figure.gameObject().AddComponent<ShowroomUnit>()->SetAnimator(animator);
        // The figures lie on top of each other, so just one may start active. The window gets each
        // of them by type in order to switch between them.
        figure.gameObject().SetActive(unit == Enums::UnitNames::Swordsman);
        window.SetShowroomCharacter(unit, &figure.gameObject());
    }
    window.SetPrevButton(&InterfaceWidgets::CreateButtonWithText(
        panel, "PreviousButton", Style::kButtonSprite, "<", {{0, 1}, {40, -400}, kStepButtonSize},
        Style::kTitleFontSize, Style::kHudButtonColor));
    window.SetNextButton(&InterfaceWidgets::CreateButtonWithText(
        panel, "NextButton", Style::kButtonSprite, ">", {{1, 1}, {-40, -400}, kStepButtonSize},
        Style::kTitleFontSize, Style::kHudButtonColor));

    window.SetLevelText(&InterfaceWidgets::CreateLabel(panel, "Level", "", Style::kButtonFontSize,
                                                       {{0.5f, 1}, {0, -700}, {600, 70}}));
    // The slider and the text share this parent, which also carries the component, so the
    // experience display can be treated as one object.
    GameObject& xp = CreateUiObject(panel, "XpBar");
    InterfaceWidgets::Place(xp, {{0.5f, 1}, {0, -790}, {820, 130}});
    Slider& slider = CreateBar(xp, "Bar", {{0.5f, 1}, {0, 0}, {820, 46}});
    Text& expText =
        InterfaceWidgets::CreateLabel(xp, "Exp", "", Style::kBodyFontSize, {{0.5f, 0}, {0, 0}, {820, 70}});
    auto* bar = xp.AddComponent<UpdateXPBar>();
    bar->SetSlider(&slider);
    bar->SetExpText(&expText);
    window.SetXpBar(bar);

    GameObject& lock = CreateUiObject(panel, "UnitLock");
    // Takes up nearly the same place as the experience bar, at -780 against -790, because it is
    // shown in its stead. Moving one means moving the other.
    InterfaceWidgets::Place(lock, {{0.5f, 1}, {0, -780}, {900, 150}});
    Text& lockText = InterfaceWidgets::CreateLabel(lock, "MaxLevelReached", "", kSmallFontSize,
                                                   {{0, 0.5f}, {0, 0}, {600, 140}}, TextAlignment::Left);
    ButtonWithText& cardsButton =
        InterfaceWidgets::CreateButtonWithText(lock, "CardsButton", Style::kButtonSprite, "Cards",
                                               {{1, 0.5f}, {0, 0}, {260, 130}}, 0, Style::kConfirmColor);
    auto* lockUi = lock.AddComponent<UnitLockUI>();
    // UnitLockUI connects its button in Awake and skips one that is not set, so the parts have to
    // be given before the component wakes.
    lockUi->SetMaxLevelReachedText(&lockText);
    lockUi->SetCardsButton(&cardsButton);
    // Hidden until RefreshPanel finds the type at its highest level and activates this same
    // object.
    lock.SetActive(false);
    window.SetUnitLockUI(lockUi);

    window.SetSkillPointsText(&InterfaceWidgets::CreateLabel(panel, "SkillPoints", "", Style::kButtonFontSize,
                                                             {{0.5f, 1}, {0, -960}, {700, 70}}));
    window.SetHealthStatUI(&CreateStatLine(panel, "HealthStat", Stat::Health, "Health", -1060));
    // The two lines are 170 apart and 140 high, which leaves a gap of 30 between them. A further
    // line would go at -1400.
    window.SetStrengthStatUI(&CreateStatLine(panel, "StrengthStat", Stat::Strength, "Strength", -1230));
}

// --- Cards window ---------------------------------------------------------------------------

constexpr Vec2 kCardsPanelSize{1040, 1580};
constexpr Vec2 kCardSize{240, 330};
constexpr Vec2 kCardSpacing{12, 12};
constexpr int kCardColumns = 4;
constexpr float kCardsTop = 170;

// Fills a root object supplied by the template system instead of creating its own. Children made
// later are drawn over earlier ones, so the order is card background, contents, shine and then the
// lock picture.
void BuildCardDisplay(GameObject& root) {
    RectTransform::Of(root).SetSizeDelta(kCardSize);
    // The glint is 360 high on a card of 330 and is moved sideways, so the mask is needed to cut
    // off what leaves the card.
    root.AddComponent<RectMask>();
    // Made first and stretched over the root, so its picture doubles as the card's background and
    // the whole card can be tapped.
    Button& button = InterfaceWidgets::CreateButton(root, "ShowCardInfoButton", Style::kButtonSprite, "", {},
                                                    0, kCardColor);
    RectTransform::Of(button.gameObject()).Stretch();
    Image& avatar = InterfaceWidgets::CreateDecoration(root, "Avatar", "", {{0.5f, 1}, {0, -12}, {160, 160}});
    avatar.SetPreserveAspect(true);
    Text& name = InterfaceWidgets::CreateLabel(root, "UnitName", "", Style::kCaptionFontSize,
                                               {{0.5f, 1}, {0, -176}, {232, 46}});
    // UnitCardDisplay shows the bar the fill lies in only with a card, so the track, the fill and
    // the text must stay together under this object.
    GameObject& progress = CreateUiObject(root, "Progress");
    InterfaceWidgets::Place(progress, {{0.5f, 0}, {0, 58}, {216, 46}});
    InterfaceWidgets::CreateDecoration(progress, "Track", Style::kButtonSprite, {}, kBarTrackColor)
        .Rect()
        .Stretch();
    Image& fill = InterfaceWidgets::CreateDecoration(progress, "Fill", Style::kButtonSprite, {});
    fill.Rect().Stretch();
    // Unlike the slider's fill, this rectangle keeps its full size and the fill amount decides how
    // much of the picture shows: 0.5 draws the left or right half without squeezing it.
    fill.SetType(ImageType::Filled);
    fill.SetFillMethod(FillMethod::Horizontal);
    Text& progressText =
        InterfaceWidgets::CreateLabel(progress, "ProgressText", "", Style::kCaptionFontSize, {});
    progressText.Rect().Stretch();
    Text& grade = InterfaceWidgets::CreateLabel(root, "Grade", "", Style::kCaptionFontSize,
                                                {{0.5f, 0}, {0, 8}, {232, 46}});

    GameObject& shineArea = CreateUiObject(root, "Shine");
    RectTransform::Of(shineArea).Stretch();
    Image& glint = InterfaceWidgets::CreateDecoration(shineArea, "Glint", "UI/Shine",
                                                      {{0.5f, 0.5f}, {0, 0}, {90, 360}}, {1, 1, 1, 0.6f});
    auto* shine = shineArea.AddComponent<Shine>();
    shine->SetShine(&glint.gameObject());
    // Derived from the card so that it follows a change of size. A glint 90 wide is clear of the
    // card once its centre is 165 from the middle (120 plus 45), and a full card width of 240 lies
    // beyond that.
    shine->SetOffset(kCardSize.x);
    shineArea.SetActive(false);

    Image& inactive = InterfaceWidgets::CreateDecoration(root, "InactiveCard", "UI/Lock",
                                                         {{0.5f, 0.5f}, {0, 0}, {130, 130}}, {1, 1, 1, 0.3f});
    inactive.SetPreserveAspect(true);

    auto* display = root.AddComponent<UnitCardDisplay>();
    display->SetAvatar(&avatar);
    display->SetUnitNameText(&name);
    display->SetProgressFill(&fill);
    display->SetProgressText(&progressText);
    display->SetGradeText(&grade);
    display->SetShowCardInfoButton(&button);
    display->SetShine(shine);
    display->SetInactiveCardUI(&inactive.gameObject());
}

void BuildCardsWindow(GameObject& canvas) {
    const WindowFrame frame =
        WindowFrame::Create(canvas, "CardsWindow", kCardsPanelSize, "Cards", kTitleSize);
    GameObject& grid = CreateUiObject(*frame.panel, "Cards");
    // Four cards of 240 with three gaps of 12 make 996, which fits the panel's 1040.
    const float width = kCardSize.x * kCardColumns + kCardSpacing.x * (kCardColumns - 1);
    // The column count stands in for the row count too, so the area holds four rows, or 16 cards:
    // 4 * 330 + 3 * 12 = 1356. A change of kCardColumns therefore alters the height as well.
    const float height = kCardSize.y * kCardColumns + kCardSpacing.y * (kCardColumns - 1);
    InterfaceWidgets::Place(grid, {{0.5f, 1}, {0, -kCardsTop}, {width, height}});
    auto* layout = grid.AddComponent<GridLayout>();
    layout->SetCellSize(kCardSize);
    layout->SetSpacing(kCardSpacing);
    layout->SetColumns(kCardColumns);
    auto& window = frame.Attach<CardsWindow>();
    window.SetCardTemplate(TemplateRef{kCardTemplate});
    window.SetCardsParent(&grid);
}

// --- Unit window ----------------------------------------------------------------------------

constexpr Vec2 kInfoPanelSize{980, 1360};
// Rows step down from here by kRowStep: -520, -640 and -760. Both panels of the unit window use
// the same positions.
constexpr float kRowsTop = -520;
constexpr float kRowStep = 120;
constexpr Vec2 kPayButtonSize{380, 140};

// Raw pointers to labels that belong to the row's objects. The gain stays null for a row made
// without one.
struct StatRow {
    Text* value = nullptr;
    Text* gain = nullptr;
};

// A line of the unit window: a picture, a name, a value and, for the upgrade, what it gains.
StatRow CreateStatRow(GameObject& panel, std::string name, const char* icon, std::string caption, float y,
                      bool withGain) {
    GameObject& row = CreateUiObject(panel, name);
    InterfaceWidgets::Place(row, {{0.5f, 1}, {0, y}, {860, 100}});
    if (icon != nullptr) {
        Image& picture = InterfaceWidgets::CreateDecoration(row, "Icon", icon, {{0, 0.5f}, {0, 0}, {90, 90}});
        picture.SetPreserveAspect(true);
    }
    StatRow made;
    // The check has to come before the caption is moved into the label. An empty caption makes no
    // label at all, which suits the highest level, whose text brings its own "Max Level: ".
    if (!caption.empty())
        InterfaceWidgets::CreateLabel(row, "Name", std::move(caption), Style::kButtonFontSize,
                                      {{0, 0.5f}, {110, 0}, {280, 80}}, TextAlignment::Left);
    // Without a picture the value starts at 110 instead of 400, taking the place where the name
    // would otherwise be.
    made.value = &InterfaceWidgets::CreateLabel(
        row, "Value", "", Style::kButtonFontSize,
        {{0, 0.5f}, {icon != nullptr ? 400.0f : 110.0f, 0}, {420, 80}}, TextAlignment::Left);
    if (withGain) {
        made.gain = &InterfaceWidgets::CreateLabel(row, "Gain", "", Style::kButtonFontSize,
                                                   {{1, 0.5f}, {0, 0}, {200, 80}}, TextAlignment::Right);
        made.gain->SetColor(kGainColor);
    }
    return made;
}

Text& CreatePrice(GameObject& panel, float y) {
    GameObject& price = CreateUiObject(panel, "Price");
    InterfaceWidgets::Place(price, {{0.5f, 1}, {0, y}, {400, 100}});
    InterfaceWidgets::CreateDecoration(price, "Icon", kGoldIcon, {{0, 0.5f}, {40, 0}, {90, 90}})
        .SetPreserveAspect(true);
    return InterfaceWidgets::CreateLabel(price, "Amount", "", Style::kTitleFontSize,
                                         {{0, 0.5f}, {150, 0}, {240, 90}}, TextAlignment::Left);
}

// Stretched over the whole window panel, so offsets inside the upgrade and the unlock panel mean
// the same place. They overlap completely, and Refresh keeps one of the two active.
GameObject& CreateInfoPanel(GameObject& parent, std::string name) {
    GameObject& panel = CreateUiObject(parent, std::move(name));
    RectTransform::Of(panel).Stretch();
    return panel;
}

void BuildUnitInfoWindow(GameObject& canvas) {
    const WindowFrame frame = WindowFrame::Create(canvas, "UnitInfoWindow", kInfoPanelSize, "", kTitleSize);
    GameObject& panel = *frame.panel;
    auto& window = frame.Attach<UnitInfoWindow>();
    // The frame's title label serves as the unit's name, which is why the frame is created without
    // a caption; Refresh writes the name into it.
    window.SetUnitNameText(frame.title);
    Image& avatar =
        InterfaceWidgets::CreateDecoration(panel, "Avatar", "", {{0.5f, 1}, {0, -170}, {320, 320}});
    avatar.SetPreserveAspect(true);
    window.SetAvatarImage(&avatar);

    GameObject& upgrade = CreateInfoPanel(panel, "UpgradeUnitPanel");
    UnitUpgradePanelParts upgradeParts;
    upgradeParts.panel = &upgrade;
    const StatRow health = CreateStatRow(upgrade, "Health", kHealthIcon, "Health", kRowsTop, true);
    const StatRow strength =
        CreateStatRow(upgrade, "Strength", kStrengthIcon, "Strength", kRowsTop - kRowStep, true);
    const StatRow maxLevel = CreateStatRow(upgrade, "MaxLevel", nullptr, "", kRowsTop - 2 * kRowStep, true);
    upgradeParts.healthText = health.value;
    upgradeParts.healthUpgradeText = health.gain;
    upgradeParts.strengthText = strength.value;
    upgradeParts.strengthUpgradeText = strength.gain;
    upgradeParts.maxLevelText = maxLevel.value;
    upgradeParts.maxLevelUpgradeText = maxLevel.gain;
    // Comes to -520 - 360 - 20 = -900, a little below where a fourth row would be. The unlock
    // panel uses the same expression, so its price sits at the same height although it has no row
    // for the highest level.
    upgradeParts.goldPriceText = &CreatePrice(upgrade, kRowsTop - 3 * kRowStep - 20);
    upgradeParts.upgradeUnitButton = &InterfaceWidgets::CreateButtonWithText(
        upgrade, "UpgradeUnitButton", Style::kButtonSprite, "Upgrade", {{0.5f, 0}, {0, 50}, kPayButtonSize},
        0, Style::kConfirmColor);
    // The window takes the parts by value, so all of them must be filled in before this call;
    // later changes to the local struct would not reach it.
    window.SetUpgradePanel(std::move(upgradeParts));
    // Must match the colour the button was made with. The window repaints the button from this
    // value at each refresh of the panel, and its default of white would wipe out the confirm
    // colour.
    window.SetUpgradeButtonColor(Style::kConfirmColor);

    GameObject& unlock = CreateInfoPanel(panel, "UnlockUnitPanel");
    UnitUnlockPanelParts unlockParts;
    unlockParts.panel = &unlock;
    unlockParts.unlockUnitHealthText =
        CreateStatRow(unlock, "Health", kHealthIcon, "Health", kRowsTop, false).value;
    unlockParts.unlockUnitStrengthText =
        CreateStatRow(unlock, "Strength", kStrengthIcon, "Strength", kRowsTop - kRowStep, false).value;
    unlockParts.unlockUnitPriceText = &CreatePrice(unlock, kRowsTop - 3 * kRowStep - 20);
    unlockParts.unlockUnitButton = &InterfaceWidgets::CreateButtonWithText(
        unlock, "UnlockUnitButton", Style::kButtonSprite, "Unlock", {{0.5f, 0}, {0, 50}, kPayButtonSize}, 0,
        Style::kConfirmColor);
    // Matches the window's rule that one panel shows at a time; the first Refresh with a card sets
    // both according to the type.
    unlock.SetActive(false);
    window.SetUnlockPanel(std::move(unlockParts));
}

}  // namespace

GameObject& BuildUnitWindowsCanvas(World& world) {
    // Registered before the windows are built, so the key already has its builder when the cards
    // window gets its reference.
    world.templates().Register(kCardTemplate, BuildCardDisplay);
    return BuildWindowsCanvas(world, "UnitWindowsCanvas", kUnitWindowsSortOrder, [&](GameObject& canvas) {
        BuildUpgradeUnitsWindow(canvas);
        BuildCardsWindow(canvas);
        // Last, so it shows over the cards window it is opened from.
        BuildUnitInfoWindow(canvas);
    });
}

GameObject& BuildUnitsButton(GameObject& parent, const Placement& placement) {
    Button& button =
        InterfaceWidgets::CreateIconButton(parent, "UnitsButton", "Cards/Swordsman", "Units", placement,
                                           Style::kCaptionFontSize, Style::kHudButtonColor);
    Image& badge = InterfaceWidgets::CreateDecoration(button.gameObject(), "SkillPointsBadge", "UI/Circle",
                                                      {{1, 1}, {-4, -4}, {70, 70}}, kBadgeColor);
    Text& count =
        InterfaceWidgets::CreateLabel(badge.gameObject(), "Count", "0", Style::kCaptionFontSize, {});
    count.Rect().Stretch();
    badge.gameObject().SetActive(false);
    // The component sits on the button and not on the badge, so switching the badge off does not
    // switch off the component that has to bring it back.
    auto* points = button.gameObject().AddComponent<UpdateSkillPoints>();
    points->SetSkillPointNotifier(&badge.gameObject());
    points->SetSkillPointNotifierText(&count);
    points->SetShowUpgradeUnitsWindowButton(&button);
    return button.gameObject();
}

}  // namespace orc::game
