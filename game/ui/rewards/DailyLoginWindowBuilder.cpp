/*
 * Builds the canvas of the daily login window and registers the template its reward tiles are made
 * from. BuildRewardTile assembles one tile and hands its parts to a RewardTile;
 * BuildDailyLoginWindow lays out the panel and hands its buttons, text and tile area to a
 * DailyLoginWindow. No tiles are made here: the window instantiates them by template key when it
 * is shown, so the registered key and the one in its TemplateRef have to be the same.
 */
#include "game/ui/rewards/DailyLoginWindowBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/InterfaceStyle.h"
#include "game/ui/InterfaceWidgets.h"
#include "game/ui/WindowFrame.h"
#include "game/ui/WindowsCanvas.h"
#include "game/ui/rewards/DailyLoginWindow.h"
#include "game/ui/rewards/RewardTile.h"

namespace orc::game {

namespace {

using Style = InterfaceStyle;

constexpr const char* kRewardTileTemplate = "UI/DailyRewardTile";
constexpr const char* kCheckSprite = "UI/Check";
constexpr const char* kCrossSprite = "UI/Cross";

// Above the heads-up display, below the shared popups.
constexpr int kDailyLoginSortOrder = 60;

// The height is shared out from both ends: the tiles take 260 to 864 from the top, the missed-day
// text 230 to 350 from the bottom (940 to 1060 from the top) and the buttons 60 to 200 from the
// bottom. A change to one of these sizes has to keep the bands apart.
constexpr Vec2 kPanelSize{1000, 1290};
constexpr float kTilesTop = 260;
// Four tiles and three gaps make 4 * 222 + 3 * 16 = 936, which just fits the tile area's width of
// 1000 - 60 = 940.
constexpr Vec2 kTileSize{222, 290};
constexpr Vec2 kTileSpacing{16, 24};
constexpr int kTileColumns = 4;
constexpr float kFrameWidth = 7;
constexpr Vec2 kTileIconSize{130, 130};
constexpr Vec2 kCheckSize{84, 84};
// Over the day's picture, which still shows through.
constexpr Vec2 kCrossSize{120, 120};
constexpr Color kCrossColor{1, 1, 1, 0.85f};
constexpr float kTileCaptionFontSize = 36;
constexpr float kTileDescFontSize = 30;
constexpr Color kTileColor{0.25f, 0.21f, 0.17f, 1};

constexpr float kMissedTextY = 230;
constexpr Vec2 kMissedTextSize{900, 120};
constexpr float kMissedTextFontSize = 38;
constexpr Vec2 kButtonSize{440, 140};
constexpr float kButtonsY = 60;
// Distance of each paired button's centre from the panel's middle. At 440 wide they reach from 15
// to 455 on either side, leaving a gap of 30 between them and 45 to the panel's edge.
constexpr float kButtonsSpread = 235;
constexpr Color kAdButtonColor{0.22f, 0.36f, 0.6f, 1};

// Parts are made from back to front: the background covers all but the frame's rim, and the cross
// and check mark come after the icon they may lie over.
void BuildRewardTile(GameObject& root) {
    RectTransform::Of(root).SetSizeDelta(kTileSize);
    // The frame is the tile's rim around its background; its colour marks the day on offer.
    Image& frame = InterfaceWidgets::CreateDecoration(root, "Frame", Style::kButtonSprite, {});
    frame.Rect().Stretch();
    Image& background =
        InterfaceWidgets::CreateDecoration(root, "Background", Style::kButtonSprite, {}, kTileColor);
    // Inset by 7 on each side, so the background is 208 by 276 and the frame shows around it.
    background.Rect().Stretch(kFrameWidth);
    Text& day = InterfaceWidgets::CreateLabel(root, "Day", "", kTileCaptionFontSize,
                                              {{0.5f, 1}, {0, -14}, {kTileSize.x - 20, 52}});
    Image& icon = InterfaceWidgets::CreateDecoration(root, "Icon", "", {{0.5f, 1}, {0, -72}, kTileIconSize});
    icon.SetPreserveAspect(true);
    Text& desc = InterfaceWidgets::CreateLabel(root, "Desc", "", kTileDescFontSize,
                                               {{0.5f, 0}, {0, 14}, {kTileSize.x - 24, 64}});
    // The offset centres the cross on the icon: the icon's top is at -72 and the cross is 10
    // shorter, so it starts 5 lower, at -77.
    Image& cross = InterfaceWidgets::CreateDecoration(
        root, "Cross", kCrossSprite, {{0.5f, 1}, {0, -72 - (kTileIconSize.y - kCrossSize.y) / 2}, kCrossSize},
        kCrossColor);
    cross.SetPreserveAspect(true);
    Image& check =
        InterfaceWidgets::CreateDecoration(root, "CheckMark", kCheckSprite, {{1, 1}, {-6, -118}, kCheckSize});
    check.SetPreserveAspect(true);

    auto* tile = root.AddComponent<RewardTile>();
    tile->SetDayText(&day);
    tile->SetDescText(&desc);
    tile->SetIcon(&icon);
    tile->SetFrame(&frame);
    tile->SetCheckMark(&check.gameObject());
    tile->SetCross(&cross.gameObject());
    // Both marks start hidden; InitTile switches them for the day shown.
    check.gameObject().SetActive(false);
    cross.gameObject().SetActive(false);
}

// `x` is measured from the panel's middle, so 0 centres a single button and opposite signs make a
// pair.
ButtonWithText& CreateBottomButton(GameObject& panel, std::string name, std::string caption, float x,
                                   Color color) {
    return InterfaceWidgets::CreateButtonWithText(
        panel, std::move(name), Style::kButtonSprite, std::move(caption),
        {{0.5f, 0}, {x, kButtonsY}, kButtonSize}, Style::kButtonFontSize, color);
}

void BuildDailyLoginWindow(GameObject& canvas) {
    const WindowFrame frame = WindowFrame::Create(canvas, "DailyLoginWindow", kPanelSize, "Daily Rewards",
                                                  {kPanelSize.x - 260, 110});
    GameObject& panel = *frame.panel;
    InterfaceWidgets::CreateLabel(panel, "Subtitle", "Come back every day for a new reward!",
                                  Style::kCaptionFontSize, {{0.5f, 1}, {0, -160}, {kPanelSize.x - 100, 70}});

    GameObject& tiles = CreateUiObject(panel, "Tiles");
    // Room for two rows, 2 * 290 + 24 = 604, which is eight rewards at four columns. A ninth would
    // start a third row below this area.
    const float tilesHeight = 2 * kTileSize.y + kTileSpacing.y;
    InterfaceWidgets::Place(tiles, {{0.5f, 1}, {0, -kTilesTop}, {kPanelSize.x - 60, tilesHeight}});

    Text& missed = InterfaceWidgets::CreateLabel(
        panel, "MissedRewardText",
        "You missed a day! Start again at day 1, or watch an advertisement to keep your streak.",
        kMissedTextFontSize, {{0.5f, 0}, {0, kMissedTextY}, kMissedTextSize});
    missed.gameObject().SetActive(false);

    ButtonWithText& claim = CreateBottomButton(panel, "ClaimRewardButton", "Claim", 0, Style::kConfirmColor);
    ButtonWithText& first = CreateBottomButton(panel, "ClaimFirstRewardButton", "Restart at day 1",
                                               -kButtonsSpread, Style::kDeclineColor);
    ButtonWithText& watch =
        CreateBottomButton(panel, "WatchAdAndClaimRewardButton", "Watch ad", kButtonsSpread, kAdButtonColor);
    // Starts in the state of an unbroken streak, with only the claim button visible;
    // SetupBottomButtons swaps the two sets.
    first.gameObject().SetActive(false);
    watch.gameObject().SetActive(false);

    auto& window = frame.Attach<DailyLoginWindow>();
    // The cell size is the same constant BuildRewardTile gives the tile, so the grid's step of 222
    // + 16 matches what is drawn.
    window.SetRewardTileTemplate(TemplateRef{kRewardTileTemplate}, &tiles, kTileSize, kTileSpacing,
                                 kTileColumns);
    window.SetClaimRewardButton(&claim);
    window.SetClaimFirstRewardButton(&first);
    window.SetWatchAdAndClaimRewardButton(&watch);
    window.SetMissedRewardText(&missed.gameObject());
}

}  // namespace

GameObject& BuildDailyLoginWindowCanvas(World& world) {
    // Has to happen before the window is first shown, since that is when TileForDay looks the
    // template up.
    world.templates().Register(kRewardTileTemplate, BuildRewardTile);
    return BuildWindowsCanvas(world, "DailyLoginCanvas", kDailyLoginSortOrder,
                              [&](GameObject& canvas) { BuildDailyLoginWindow(canvas); });
}

}  // namespace orc::game
