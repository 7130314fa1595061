#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/headless/AutoplayChoice.h"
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
class NewBuildingSlot;
}  // namespace orc::game

namespace orc::app {

// A simple player that plays the current level through the same taps a person makes: it taps an
// empty slot and presses a build row, taps a building and presses its upgrade panels, taps the
// sawmill and the quarry, and presses the finish button when the level offers it. Stat points and
// unit cards are spent through the unit windows (see AutoplayUnits).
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

    // The finish button was pressed: the level is won and the game is on its way to the map.
    bool LevelFinished() const { return finishedLevelID_.has_value(); }
    std::optional<int> FinishedLevelID() const { return finishedLevelID_; }
    // The game clock when the finish button was pressed.
    std::optional<double> FinishedAtGameSeconds() const { return finishedAt_; }
    const Counts& Tally() const { return counts_; }
    // Stat points spent and unit types unlocked or upgraded through the unit windows.
    const AutoplayUnits::Counts& UnitsTally() const { return units_.Tally(); }

private:
    // Each returns true when it used up the bot's turn (a tap, a camera move, a purchase).
    bool Act(World& world, game::GlobalControl& hub, game::LevelController& level);
    bool TryToFinish(World& world, game::GlobalControl& hub, game::LevelController& level);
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

    // Everything the level offers now: a building of each buildable type on a free slot, the next
    // level of each upgrade of each unit building.
    std::vector<AutoplayOffer> Offers(World& world, game::GlobalControl& hub, game::LevelController& level);
    static game::ResourcesCost Wallet(game::GlobalControl& hub);
    std::vector<game::Enums::BuildingType> BuildableTypes() const;
    game::NewBuildingSlot* FreePlace(World& world, game::LevelController& level) const;
    static TapYields Yields(game::LevelController& level);
    static bool TapIfReady(World& world, Button* button);

    void Block(GameObject& target, World& world);
    bool IsBlocked(const GameObject& target, World& world) const;
    void NoteWithoutWindow(const std::string& what);

    Settings settings_;
    Counts counts_;
    AutoplayUnits units_;
    double nextTapAt_ = 0.0;
    std::optional<int> finishedLevelID_;
    std::optional<double> finishedAt_;
    std::optional<double> finishOfferSeenAt_;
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
};

}  // namespace orc::app
