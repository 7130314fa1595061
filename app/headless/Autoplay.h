#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/headless/AutoplayChoice.h"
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
class ResourceFacility;
}  // namespace orc::game

namespace orc::app {

// A simple player that plays the current level through the same taps a person makes: it taps an
// empty slot and presses a build row, taps a building and presses its upgrade panels, taps the
// sawmill and the quarry, and presses the finish button when the level offers it.
//
// It saves up for whatever adds the most fighting strength for the taps it costs (a new building or
// the next level of an upgrade, see AutoplayChoice), buys it as soon as the wallet allows, and in
// between taps the facility whose resource it lacks most. It acts at a player's pace, one tap per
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
    const Counts& counts() const { return counts_; }

private:
    // Each returns true when it used up the bot's turn (a tap, a camera move, a purchase).
    bool Act(World& world, game::GlobalControl& hub, game::LevelController& level);
    bool TryToFinish(World& world, game::GlobalControl& hub, game::LevelController& level);
    bool HandleOpenWindows(World& world, game::GlobalControl& hub, game::LevelController& level,
                           bool& waiting);
    bool HandleBuildWindow(World& world, game::GlobalControl& hub, game::LevelController& level);
    bool HandleUpgradeWindow(World& world, game::GlobalControl& hub, game::LevelController& level);
    bool StartPurchase(World& world, game::LevelController& level, const AutoplayOffer& offer);
    bool TapFacility(World& world, game::GlobalControl& hub, game::LevelController& level,
                     const std::optional<AutoplayOffer>& goal);
    void SkipIntro(World& world);

    // What is worth buying next, among the offers of the level as it stands.
    std::optional<AutoplayOffer> Plan(World& world, game::GlobalControl& hub, game::LevelController& level);
    std::vector<game::Enums::BuildingType> BuildableTypes() const;
    game::NewBuildingSlot* FreePlace(World& world, game::LevelController& level) const;
    static TapYields Yields(game::LevelController& level);
    static bool CanPay(const game::GlobalControl& hub, const game::ResourcesCost& cost);
    static bool TapIfReady(World& world, Button* button);

    void Block(GameObject& target, World& world);
    bool IsBlocked(const GameObject& target, World& world) const;
    void NoteWithoutWindow(const std::string& what);

    Settings settings_;
    Counts counts_;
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
