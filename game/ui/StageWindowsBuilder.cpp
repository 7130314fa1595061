/*
 * Builds the victory screen and the level window, each on its own canvas, through
 * BuildWindowsCanvas. Both start from a WindowFrame, add pictures, labels and buttons to its
 * panel, and pass pointers to these on to the window component, which does the work at run time.
 * The level window also needs two tile templates, registered by name before it is built.
 * CreateStarRow serves both windows: as the star tag in one and as the star reveals in the other.
 */
#include "game/ui/StageWindowsBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/fx/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFactory.h"
#include "game/audio/GameSounds.h"
#include "game/core/Constants.h"
#include "game/core/Enums.h"
#include "game/progression/StarTagController.h"
#include "game/ui/InterfaceStyle.h"
#include "game/ui/InterfaceWidgets.h"
#include "game/ui/LevelInfoWindow.h"
#include "game/ui/StarReveal.h"
#include "game/ui/VictoryScreen.h"
#include "game/ui/WindowFrame.h"
#include "game/ui/WindowsCanvas.h"

namespace orc::game {

namespace {

using Style = InterfaceStyle;

constexpr const char* kStarSprite = "UI/Star";
constexpr const char* kGearTileTemplate = "UI/LevelInfoGearTile";
constexpr const char* kCardTileTemplate = "UI/LevelInfoCardTile";

// Above the heads-up display, below the shared popups.
constexpr int kStageWindowsSortOrder = 60;

constexpr float kPanelWidth = 980;
constexpr Vec2 kVictoryPanelSize{900, 1000};
constexpr float kVictoryStarSize = 150;
constexpr Vec2 kNextButtonSize{460, 160};

constexpr float kInfoPanelHeight = 1560;
constexpr Vec2 kBossIconSize{200, 200};
constexpr float kInfoStarSize = 90;
// The drops list covers 470 to 1070 below the panel's top, which leaves 1560 - 1070 = 490 under it
// for the difficulty and start buttons.
constexpr float kListTop = 470;
constexpr float kListHeight = 600;
constexpr float kListMargin = 40;
constexpr Vec2 kGearTileSize{130, 130};
constexpr Vec2 kCardTileSize{170, 210};
constexpr float kTileSpacing = 14;
constexpr float kHeaderHeight = 64;
constexpr Vec2 kDifficultyButtonSize{280, 120};
constexpr Vec2 kStartButtonSize{460, 150};
constexpr Color kDifficultyButtonColor{0.22f, 0.3f, 0.45f, 1};
constexpr Color kSelectedDifficultyColor{0.85f, 0.62f, 0.15f, 1};
constexpr Color kTileColor{0, 0, 0, 0.35f};
constexpr Color kStarColor = Color::White();
// The difficulty button showing its selection: a plain panel, in gold.
constexpr const char* kSelectedDifficultySprite = "UI/Panel";

// Builds the tile registered as kGearTileTemplate. It has only an icon, so its InfoTile is given
// no name text. The background's empty placement is just a starting value; Stretch then makes it
// fill the tile.
void BuildGearTile(GameObject& root) {
    RectTransform::Of(root).SetSizeDelta(kGearTileSize);
    InterfaceWidgets::CreateDecoration(root, "Background", Style::kButtonSprite, {}, kTileColor)
        .Rect()
        .Stretch();
    Image& icon = InterfaceWidgets::CreateDecoration(root, "Icon", "", {{0.5f, 0.5f}, {0, 0}, {110, 110}});
    icon.SetPreserveAspect(true);
    root.AddComponent<InfoTile>()->SetIcon(&icon);
}

// Like the gear tile, but with a name under the picture. The icon's 140 and the name's 52 take 192
// of the 210 height, so a taller label needs a taller tile.
void BuildCardTile(GameObject& root) {
    RectTransform::Of(root).SetSizeDelta(kCardTileSize);
    InterfaceWidgets::CreateDecoration(root, "Background", Style::kButtonSprite, {}, kTileColor)
        .Rect()
        .Stretch();
    Image& icon = InterfaceWidgets::CreateDecoration(root, "Icon", "", {{0.5f, 1}, {0, -8}, {140, 140}});
    icon.SetPreserveAspect(true);
    Text& name =
        InterfaceWidgets::CreateLabel(root, "Name", "", 28, {{0.5f, 0}, {0, 6}, {kCardTileSize.x - 6, 52}});
    auto* tile = root.AddComponent<InfoTile>();
    tile->SetIcon(&icon);
    tile->SetNameText(&name);
}

// The two objects of one section, siblings in the scroll list. LevelInfoWindow receives both, the
// grid first.
struct TileSection {
    GameObject* header = nullptr;
    GameObject* grid = nullptr;
};

// A grid of tiles under a header in the scroll list.
TileSection CreateTileSection(GameObject& content, std::string name, std::string header, Vec2 cell) {
    GameObject& title = CreateUiObject(content, name + "Header");
    RectTransform::Of(title).SetSizeDelta({0, kHeaderHeight});
    InterfaceWidgets::CreateLabel(title, "Label", std::move(header), Style::kBodyFontSize, {},
                                  TextAlignment::Left)
        .Rect()
        .Stretch();
    // `name` may be moved only now, because the header's object name was made from it above.
    GameObject& grid = CreateUiObject(content, std::move(name));
    RectTransform& rect = RectTransform::Of(grid);
    // The anchors span the parent's width, so a width delta of 0 means exactly as wide as the
    // parent. The height starts at one row of cells.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, cell.y});
    auto* layout = grid.AddComponent<GridLayout>();
    layout->SetCellSize(cell);
    layout->SetSpacing({kTileSpacing, kTileSpacing});
    layout->SetFitContent(true);
    return {&title, &grid};
}

void BuildLevelInfoWindow(GameObject& canvas) {
    const WindowFrame frame =
        WindowFrame::Create(canvas, "LevelInfoWindow", {kPanelWidth, kInfoPanelHeight}, "", {700, 110});
    GameObject& panel = *frame.panel;
    // The component is attached before its widgets exist. The setters at the end of the function
    // pass them on, so a new widget needs its own call there.
    auto& window = frame.Attach<LevelInfoWindow>();
    window.SetTitleText(frame.title);

    Image& bossIcon =
        InterfaceWidgets::CreateDecoration(panel, "BossIcon", "", {{0, 1}, {60, -170}, kBossIconSize});
    bossIcon.SetPreserveAspect(true);
    InterfaceWidgets::CreateLabel(panel, "BossCaption", "Boss", Style::kCaptionFontSize,
                                  {{0, 1}, {300, -180}, {600, 60}}, TextAlignment::Left);
    Text& bossName = InterfaceWidgets::CreateLabel(panel, "BossName", "", Style::kButtonFontSize,
                                                   {{0, 1}, {300, -250}, {620, 80}}, TextAlignment::Left);
    GameObject& stars = CreateUiObject(panel, "StarTag");
    InterfaceWidgets::Place(stars, {{0, 1}, {300, -340}, {620, kInfoStarSize}});
    auto* starTag = stars.AddComponent<StarTagController>();
    // Five stars of 90 stand 99 apart, at -198, -99, 0, 99 and 198, and so take 4 * 99 + 90 = 486
    // of the 620 available.
    starTag->SetStarsImages(CreateStarRow(stars, 5, kInfoStarSize, 0));

    // The drops, in a list that scrolls when a level offers many.
    Image& view = InterfaceWidgets::CreateDecoration(panel, "DropsView", "", {}, {0, 0, 0, 0.15f});
    RectTransform& viewRect = view.Rect();
    viewRect.SetAnchors({0, 1}, {1, 1});
    viewRect.SetPivot({0.5f, 1});
    viewRect.SetAnchoredPosition({0, -kListTop});
    // With the anchors stretched across the panel, a negative width is an inset: the list is 980 -
    // 2 * 40 = 900 wide.
    viewRect.SetSizeDelta({-2 * kListMargin, kListHeight});
    auto [scroll, content] = InterfaceWidgets::MakeScrollingList(view);
    auto* list = content.AddComponent<ListLayout>();
    // The list and its grids are all set to fit their content, since the number of tiles is not
    // known while building.
    list->SetFitContent(true);
    list->SetSpacing(10);
    list->SetPadding({16, 16, 12, 16});
    const TileSection gears = CreateTileSection(content, "Gears", "Items", kGearTileSize);
    const TileSection cards = CreateTileSection(content, "Cards", "Unit cards", kCardTileSize);

    std::vector<Button*> difficulties;
    const float step = kDifficultyButtonSize.x + 20;
    for (const auto difficulty : Enums::GetEnumValues<Enums::LevelDifficulty>()) {
        // The enum's value decides the position, with 1 in the middle: 0 gives -300, 1 gives 0 and
        // 2 gives 300. A value of 3 would give 600, outside a panel that reaches 490 to each side.
        const float x = (static_cast<float>(difficulty) - 1) * step;
        Button& button = InterfaceWidgets::CreateButton(panel, Enums::GetEnumName(difficulty) + "Button",
                                                        Style::kButtonSprite, Enums::GetEnumName(difficulty),
                                                        {{0.5f, 0}, {x, 230}, kDifficultyButtonSize},
                                                        Style::kButtonFontSize, kDifficultyButtonColor);
        difficulties.push_back(&button);
    }
    Button& start = InterfaceWidgets::CreateButton(panel, "StartButton", Style::kButtonSprite, "Start",
                                                   {{0.5f, 0}, {0, 50}, kStartButtonSize},
                                                   Style::kTitleFontSize, Style::kConfirmColor);
    // Shares the bottom centre with the start button, so showing both at once would make them
    // overlap. It starts hidden.
    Text& beatPrevious = InterfaceWidgets::CreateLabel(
        panel, "BeatPreviousDifficulty", "Win the difficulty before this one first", Style::kBodyFontSize,
        {{0.5f, 0}, {0, 60}, {900, 130}});
    beatPrevious.gameObject().SetActive(false);

    window.SetBossIcon(&bossIcon);
    window.SetBossNameText(&bossName);
    window.SetStarTag(starTag);
    window.SetScrollbar(scroll);
    window.SetContentGroup(&content);
    window.SetGearsParent(gears.grid, gears.header);
    window.SetCardsParent(cards.grid, cards.header);
    // The window refers to its tiles by template name; BuildLevelInfoWindowCanvas registers the
    // builders under the same two constants.
    window.SetGearInfoTileTemplate(TemplateRef{kGearTileTemplate});
    window.SetCardInfoTileTemplate(TemplateRef{kCardTileTemplate});
    window.SetDifficultyButtons(difficulties);
    window.SetDifficultySelectedButtonSprite(kSelectedDifficultySprite);
    window.SetDifficultyButtonColors(kDifficultyButtonColor, kSelectedDifficultyColor);
    window.SetStartButton(&start);
    window.SetBeatPreviousDifficultyText(&beatPrevious.gameObject());
}

void BuildVictoryScreen(GameObject& canvas) {
    const WindowFrame frame =
        WindowFrame::Create(canvas, "VictoryScreen", kVictoryPanelSize, "Victory!", {700, 110});
    GameObject& panel = *frame.panel;
    // Only "next" leaves it: the finish button is gone once pressed, so a closed victory screen would
    // leave the player in a level that is over.
    frame.closeButton->gameObject().SetActive(false);
    auto* window = frame.window->AddComponent<VictoryScreen>();
    auto* fanfare = frame.window->AddComponent<AudioSource>();
    fanfare->SetClip(GameSounds::Clip(GameSounds::kVictory));
    fanfare->SetGroup(AudioGroup::Effects);
    // VictoryScreen::ShowWindow plays the fanfare, so it must not also start by itself.
    fanfare->SetPlaysOnAwake(false);
    window->SetFanfare(fanfare);
    InterfaceWidgets::CreateLabel(panel, "Body", "The orcs of this land are beaten!", Style::kBodyFontSize,
                                  {{0.5f, 1}, {0, -190}, {800, 120}});
    // One row of stars for each difficulty, all in the same spot and inactive.
    // VictoryScreen::ShowWindow restarts the row of the difficulty played and hides the others, so
    // they do not cover each other.
    for (const auto difficulty : Enums::GetEnumValues<Enums::LevelDifficulty>()) {
        GameObject& effect = CreateUiObject(panel, Enums::GetEnumName(difficulty) + "Stars");
        InterfaceWidgets::Place(effect,
                                {{0.5f, 0.5f}, {0, 20}, {kVictoryPanelSize.x - 60, kVictoryStarSize}});
        std::vector<GameObject*> stars;
        // The box is 840 wide and holds up to five stars of this size: 4 * 165 + 150 = 810. A
        // sixth would need 975.
        for (Image* star : CreateStarRow(effect, Constants::MAX_STARS_COUNT_PER_DIFFICULTY[difficulty],
                                         kVictoryStarSize, 0))
            stars.push_back(&star->gameObject());
        auto* reveal = effect.AddComponent<StarReveal>();
        reveal->SetStars(std::move(stars));
        effect.SetActive(false);
        window->SetStarEffect(difficulty, reveal);
    }
    Button& next = InterfaceWidgets::CreateButton(panel, "NextButton", Style::kButtonSprite, "Next",
                                                  {{0.5f, 0}, {0, 70}, kNextButtonSize},
                                                  Style::kTitleFontSize, Style::kConfirmColor);
    // VictoryScreen::Awake registers the press handler, so the button has to be set before Awake
    // runs; one set later would get no handler.
    window->SetNextLevelButton(&next);
}

}  // namespace

std::vector<Image*> CreateStarRow(GameObject& parent, int count, float starSize, float y) {
    std::vector<Image*> stars;
    const float step = starSize * 1.1f;
    // Half the row's span to the left of the centre. Four stars of 100 stand 110 apart and start
    // at -165, which gives -165, -55, 55 and 165; a single star lands on 0. With a count of 0 the
    // loop does not run and the result is empty.
    const float first = -step * static_cast<float>(count - 1) / 2;
    for (int i = 0; i < count; ++i) {
        Image& star = InterfaceWidgets::CreateDecoration(
            parent, "Star" + std::to_string(i + 1), kStarSprite,
            {{0.5f, 0.5f}, {first + step * static_cast<float>(i), y}, {starSize, starSize}}, kStarColor);
        star.SetPreserveAspect(true);
        stars.push_back(&star);
    }
    return stars;
}

GameObject& BuildVictoryScreenCanvas(World& world) {
    return BuildWindowsCanvas(world, "VictoryCanvas", kStageWindowsSortOrder,
                              [&](GameObject& canvas) { BuildVictoryScreen(canvas); });
}

GameObject& BuildLevelInfoWindowCanvas(World& world) {
    // The tile builders are registered before the window is built, so the names held by its
    // TemplateRefs are known by then.
    world.templates().Register(kGearTileTemplate, BuildGearTile);
    world.templates().Register(kCardTileTemplate, BuildCardTile);
    return BuildWindowsCanvas(world, "LevelWindowCanvas", kStageWindowsSortOrder,
                              [&](GameObject& canvas) { BuildLevelInfoWindow(canvas); });
}

}  // namespace orc::game
