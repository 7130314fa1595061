#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/headless/AutoplayChoice.h"
#include "app/headless/AutoplayItemUpgrades.h"
#include "app/headless/AutoplayItems.h"
#include "app/headless/AutoplayUnits.h"
#include "engine/core/Object.h"

namespace orc {
class Button;
class GameObject;
class World;
}  // namespace orc

namespace orc::game {
class GlobalControl;
class LevelController;
class LevelInfoWindow;
class MapSagaController;
class NewBuildingSlot;
class OfflineRevenueWindow;
}  // namespace orc::game

namespace orc::app {

// A simple player that plays a campaign through the same taps a person makes. In a level it taps
// an empty slot and presses a build row, taps a building and presses its upgrade panels, taps the
// sawmill and the quarry, presses the finish button when the level offers it and "next" on the
// victory screen. On the stage map it taps the stage of the next level to play and starts it:
// every level at Normal first, in order, then every level at Epic, then at Heroic. Stat points and
// unit cards are spent through the unit windows (see AutoplayUnits), upgrade scrolls on items
// through the upgrade window (see AutoplayItemUpgrades).
//
// It builds the affordable building that adds the most fighting strength, else buys the affordable
// upgrade that adds the most for its price (see AutoplayChoice), and otherwise taps the facility
// whose resource keeps the best purchase furthest away. It acts at a player's pace, one tap per
// `secondsPerTap` of real time, so a window that stops the game clock does not stop the bot.
//
// Call Tick once per frame, after the world's step, in the headless runner and in the desktop
// client alike.
class Autoplay {
public:
    struct Settings {
        double secondsPerTap = 0.25;
    };
    // What happened between the levels, in order, for the runner's report.
    struct Event {
        enum class Kind {
            Victory,
            MapVisit,
            OfflineRevenue,
            ItemEquipped,
            DailyReward,
            FreeChest,
            ItemUpgrade
        };
        Kind kind = Kind::Victory;
        double gameSeconds = 0.0;
        // Victory: the level won and its difficulty. Map visit: the level and difficulty started.
        int levelID = 0;
        game::Enums::LevelDifficulty difficulty = game::Enums::LevelDifficulty::Normal;
        // Victory: the stars recorded. Map visit: "NextLevelToBeat" as the map found it.
        int stars = 0;
        int nextLevelToBeat = 0;
        // Offline revenue: what was collected, e.g. "gold 142, wood 142, stone 142, experience for
        // 2 unit types, 1 item". Free chest: what the popup said it gave.
        std::string collected;
        // Item equipped: who put on what, where.
        std::optional<AutoplayItems::Equipped> equipped;
        // Daily reward: the reward claimed, and whether the streak was started again at day 1.
        std::string rewardID;
        bool restarted = false;
        // Item upgrade: the item, its level before the attempt and what came of it.
        std::string itemName;
        int itemLevel = 0;
        bool upgraded = false;
        bool itemKept = true;
    };
    struct Counts {
        int builds = 0;
        int upgrades = 0;
        int facilityTaps = 0;
        // Purchases made by calling the game operation behind a window that did not come up (none
        // while the scene has its building windows).
        int buildsWithoutWindow = 0;
        int upgradesWithoutWindow = 0;
        // The level offered its finish but the bottom bar showed no button for it.
        bool finishedWithoutButton = false;
    };

    Autoplay() : Autoplay(Settings{}) {}
    explicit Autoplay(Settings settings) : settings_(settings) {}

    void Tick(World& world);

    // "Next" was pressed on a victory screen: a level is won and the game is on its way to the map.
    bool LevelFinished() const { return finishedLevelID_.has_value(); }
    // The last level won.
    std::optional<int> FinishedLevelID() const { return finishedLevelID_; }
    // The game clock when the last level's finish button was pressed.
    std::optional<double> FinishedAtGameSeconds() const { return finishedAt_; }
    // Purchases and taps of the level being played (or the last one).
    const Counts& Tally() const { return counts_; }
    // Stat points spent and unit types unlocked or upgraded through the unit windows.
    const AutoplayUnits::Counts& UnitsTally() const { return units_.Tally(); }
    // Items put on through the inventory window.
    int ItemsEquipped() const { return items_.ItemsEquipped(); }
    const std::vector<Event>& Events() const { return events_; }
    int MapVisits() const { return mapVisits_; }
    // Every level has been won at every difficulty: there is nothing left to play.
    bool CampaignDone() const { return campaignDone_; }

private:
    // Each returns true when it used up the bot's turn (a tap, a camera move, a purchase).
    bool Act(World& world, game::GlobalControl& hub, game::LevelController& level);
    bool TryToFinish(World& world, game::GlobalControl& hub, game::LevelController& level);
    bool HandleVictoryScreen(World& world, game::GlobalControl& hub, game::LevelController& level);
    // Ends the level the way the victory screen's "next" does, when the screen did not come up.
    void WinWithoutVictoryScreen(World& world, game::GlobalControl& hub, game::LevelController& level);
    void NoteVictory(World& world, game::GlobalControl& hub, game::LevelController& level);
    // A new level run: what was counted for the last one starts again.
    void StartedLevel(game::GlobalControl& hub);
    // The item upgrades made in the last turn, as events.
    void NoteItemUpgrades();

    // On the stage map: taps the stage of the level to play next and starts it. False when the
    // map is not up.
    bool PlayStageMap(World& world);
    bool StartFromLevelWindow(World& world, game::LevelInfoWindow& window);
    // The level and difficulty to play next; absent when every level is won at every difficulty.
    std::optional<std::pair<int, game::Enums::LevelDifficulty>> NextRun(int levelCount) const;
    // What an open window is handled for: to buy in it, or only to get it out of the way.
    enum class Purpose { Play, Finish };
    // Handles whatever window or popup is open. `waiting` is set while one is open, also when it
    // cannot be tapped yet.
    bool HandleOpenWindows(World& world, game::GlobalControl& hub, game::LevelController& level,
                           Purpose purpose, bool& waiting);
    bool HandleBuildWindow(World& world, game::GlobalControl& hub, game::LevelController& level);
    bool HandleUpgradeWindow(World& world, game::GlobalControl& hub, game::LevelController& level);
    bool StartPurchase(World& world, game::LevelController& level, const AutoplayOffer& offer);
    // Taps the facility whose resource keeps `goal` furthest away.
    bool TapFacility(World& world, game::GlobalControl& hub, game::LevelController& level,
                     const std::optional<AutoplayOffer>& goal);
    void SkipIntro(World& world);
    // Taps a loot chest that no orc guards any more.
    bool TapChest(World& world);
    // Collects what the kingdom earned while the game was closed.
    bool CollectOfflineRevenue(World& world, game::OfflineRevenueWindow& window);
    // Opens the shop when its free chest is ready, and opens the chest there.
    bool OpenShopForFreeChest(World& world, game::GlobalControl& hub);
    bool HandleShopWindow(World& world, game::GlobalControl& hub);

    // Everything the level offers now: a building of each buildable type on a free slot, the next
    // level of each upgrade of each unit building.
    std::vector<AutoplayOffer> Offers(World& world, game::GlobalControl& hub, game::LevelController& level);
    static game::ResourcesCost Wallet(game::GlobalControl& hub);
    std::vector<game::Enums::BuildingType> BuildableTypes() const;
    game::NewBuildingSlot* FreePlace(World& world, game::LevelController& level) const;
    static TapYields Yields(game::LevelController& level);

    void Block(GameObject& target, World& world);
    bool IsBlocked(const GameObject& target, World& world) const;
    void NoteWithoutWindow(const std::string& what);

    Settings settings_;
    Counts counts_;
    AutoplayUnits units_;
    AutoplayItems items_;
    AutoplayItemUpgrades itemUpgrades_;
    double nextTapAt_ = 0.0;
    std::optional<int> finishedLevelID_;
    std::optional<double> finishedAt_;
    std::optional<double> finishOfferSeenAt_;
    std::optional<double> finishPressedAt_;
    Ref<game::GlobalControl> playingHub_;
    // The hub whose level was won: nothing more is done there while the scene goes.
    Ref<game::GlobalControl> wonHub_;
    Ref<game::MapSagaController> visitedMap_;
    // The map whose start button was pressed: waiting for the scene change.
    Ref<game::MapSagaController> startedFromMap_;
    std::optional<std::pair<int, game::Enums::LevelDifficulty>> chosenRun_;
    std::vector<Event> events_;
    int mapVisits_ = 0;
    bool campaignDone_ = false;
    Ref<game::LevelController> introSkippedFor_;
    // The build rows the window offered when it was last open; until then a new game's.
    std::vector<game::Enums::BuildingType> offeredTypes_;
    struct BlockedTarget {
        Ref<GameObject> object;
        double until = 0.0;
    };
    std::vector<BlockedTarget> blocked_;
    int movesInARow_ = 0;
    std::vector<std::string> notedWithoutWindow_;
    // The shop came up without a free chest card: the bot stops going there for it.
    bool shopOffersNoFreeChest_ = false;
    // When the bot may tap the shop button again after a tap that opened no shop.
    double shopRetryAt_ = 0.0;
};

}  // namespace orc::app
