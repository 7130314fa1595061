/*
 * Plays the game unattended by tapping what a player would tap. Tick is the entry point: it deals
 * with the stage map first, then shell windows and the intro, and then lets Act take at most one
 * step in the level. Act puts open windows before everything else, then purchases, then resource
 * taps. Methods that return bool mostly say whether the turn was used, and Tick then holds the
 * next one back by secondsPerTap. The current hub identifies the level being played: a new one
 * resets the per-level state, and one already won is left alone.
 */
#include "app/headless/Autoplay.h"

#include <algorithm>

#include "app/headless/AutoplayDailyLogin.h"
#include "app/headless/AutoplayShellWindows.h"
#include "app/headless/AutoplayTaps.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "game/battle/LevelController.h"
#include "game/buildings/BuildingManager.h"
#include "game/buildings/BuildingSlot.h"
#include "game/buildings/NewBuildingSlot.h"
#include "game/buildings/ResourceFacility.h"
#include "game/buildings/UpgradeableBuilding.h"
#include "game/core/Constants.h"
#include "game/core/GlobalControl.h"
#include "game/core/SkipIntro.h"
#include "game/persistence/SaveKey.h"
#include "game/persistence/SaveLoadManager.h"
#include "game/progression/MapSagaController.h"
#include "game/ui/BottomBar.h"
#include "game/ui/ButtonWithText.h"
#include "game/ui/LevelInfoWindow.h"
#include "game/ui/OKPopupWindow.h"
#include "game/ui/OfflineRevenueWindow.h"
#include "game/ui/OkPopupWithImage.h"
#include "game/ui/VictoryScreen.h"
#include "game/ui/YesNoPopupWindow.h"
#include "game/ui/buildings/NewBuildingRow.h"
#include "game/ui/buildings/NewBuildingWindow.h"
#include "game/ui/buildings/UpgradeBuildingPanel.h"
#include "game/ui/buildings/UpgradeBuildingWindow.h"
#include "game/ui/shop/ShopWindow.h"

namespace orc::app {
namespace {

using game::Enums;

// A target that cannot be tapped (hidden behind something, off the reachable ground) is left alone
// for this many real seconds before the bot tries it again.
constexpr double kBlockedSeconds = 5.0;
// Camera moves toward one target before the bot gives up on it for a while.
constexpr int kMostMovesPerTarget = 2;
// How long the bot looks for the finish button after the level offered the finish, and for the
// victory screen after pressing it.
constexpr double kFinishButtonGraceSeconds = 2.0;

// A resource the hub does not have counts as an amount of 0.
int Amount(game::GlobalControl& hub, Enums::ResourceType type) {
    const game::GameResource* resource = hub.GetGameResource(type);
    return resource == nullptr ? 0 : resource->GetResourceAmount();
}

orc::Button* ButtonOf(game::ButtonWithText* button) {
    return button == nullptr ? nullptr : button->GetButton();
}

}  // namespace

// Pacing runs on unscaled time, so the bot keeps acting while the game clock is stopped. When a
// turn achieves nothing, nextTapAt_ stays where it is and the next tick tries again at once.
void Autoplay::Tick(World& world) {
    const double now = world.time().unscaledTime;
    if (now < nextTapAt_)
        return;
    // True for as long as a started map is present, even when no tap was made, so level play below
    // does not run on the map.
    if (PlayStageMap(world)) {
        nextTapAt_ = now + settings_.secondsPerTap;
        return;
    }
    if (!game::GlobalControl::HasInstance())
        return;
    game::GlobalControl* hub = game::GlobalControl::Instance();
    game::LevelController* level = hub == nullptr ? nullptr : hub->CurrentLevelController();
    // Once a level is won its hub may linger until the next scene takes over; wonHub_ keeps the
    // bot from playing on in it.
    if (level == nullptr || !level->gameObject().ActiveInHierarchy() || wonHub_ == hub)
        return;
    if (playingHub_ != hub)
        StartedLevel(*hub);
    // The beta panel opens over the intro flight and stops it with the game clock: it goes first.
    bool shellWindowOpen = false;
    // The tap is paid for even if it closed the last window. If one is still open, the turn ends
    // here so that nothing behind it gets tapped.
    if (CloseShellWindows(world, shellWindowOpen))
        nextTapAt_ = now + settings_.secondsPerTap;
    if (shellWindowOpen)
        return;
    if (level->IsPlayingIntro()) {
        // One double tap; the flight then ends its last stretch by itself.
        if (introSkippedFor_ != level) {
            // Remembered per level, so the skip is tried once and later ticks just wait for the
            // intro to end.
            introSkippedFor_ = level;
            SkipIntro(world);
            nextTapAt_ = now + settings_.secondsPerTap;
        }
        return;
    }
    if (Act(world, *hub, *level))
        nextTapAt_ = now + settings_.secondsPerTap;
    // Runs whether or not Act did something, so upgrade attempts also reach the event list on
    // turns without a tap.
    NoteItemUpgrades();
}

void Autoplay::NoteItemUpgrades() {
    for (AutoplayItemUpgrades::Attempt& attempt : itemUpgrades_.TakeAttempts()) {
        Event event;
        event.kind = Event::Kind::ItemUpgrade;
        // The time comes from the attempt itself, not from the moment it is collected here.
        event.gameSeconds = attempt.gameSeconds;
        event.itemName = std::move(attempt.itemName);
        event.itemLevel = attempt.levelBefore;
        event.upgraded = attempt.upgraded;
        event.itemKept = attempt.itemKept;
        events_.push_back(std::move(event));
    }
}

// Tries the possible steps in order of precedence and stops at the first that uses the turn. Once
// the level offers its finish, buying and collecting stop, and only closing windows and finishing
// remain.
bool Autoplay::Act(World& world, game::GlobalControl& hub, game::LevelController& level) {
    bool waiting = false;
    if (level.FinishLevelOffers() > 0) {
        // Whatever is open covers the bottom bar: it goes first.
        if (HandleOpenWindows(world, hub, level, Purpose::Finish, waiting))
            return true;
        // A window that is open but did not take a tap sets waiting, and the finish then holds off
        // until it is gone.
        return !waiting && TryToFinish(world, hub, level);
    }
    if (HandleOpenWindows(world, hub, level, Purpose::Play, waiting))
        return true;
    if (waiting)
        return false;
    if (units_.OpenWhenUseful(world, hub))
        return true;
    if (items_.OpenWhenUseful(world, hub) || itemUpgrades_.OpenWhenUseful(world, hub))
        return true;
    if (OpenShopForFreeChest(world, hub))
        return true;
    if (TapChest(world))
        return true;
    const std::vector<AutoplayOffer> offers = Offers(world, hub, level);
    const TapYields yields = Yields(level);
    // ChooseNow is given the wallet and may pick nothing. If it picks an offer whose target turns
    // out to be blocked, StartPurchase returns false and the same turn goes on to a resource tap.
    if (const auto now = AutoplayChoice::ChooseNow(offers, Wallet(hub), yields))
        if (StartPurchase(world, level, *now))
            return true;
    // Best looks at the offers without the wallet, so the tap can work towards something not yet
    // affordable.
    return TapFacility(world, hub, level, AutoplayChoice::Best(offers, yields));
}

// --- Finishing ---------------------------------------------------------------------------------

bool Autoplay::TryToFinish(World& world, game::GlobalControl& hub, game::LevelController& level) {
    // Works across several ticks with two marks: finishOfferSeenAt_, when the bot first looked for
    // the button, and finishPressedAt_, when a press made the button hide. Each starts a wait of
    // two seconds, after which the bot ends the level itself. Waits use unscaled time, while
    // finishedAt_ holds game time for the victory event.
    const double now = world.time().unscaledTime;
    if (finishPressedAt_) {
        // The press opens the victory screen, which the windows' turn handles; without one coming
        // up the bot ends the level the way its button would.
        if (now - *finishPressedAt_ < kFinishButtonGraceSeconds)
            return false;
        NoteWithoutWindow("the finish button opened no victory screen");
        WinWithoutVictoryScreen(world, hub, level);
        return true;
    }
    if (!finishOfferSeenAt_)
        finishOfferSeenAt_ = now;
    const game::BottomBar* bar = game::BottomBar::HasInstance() ? game::BottomBar::Instance() : nullptr;
    orc::Button* finish = bar == nullptr ? nullptr : bar->FinishLevelButton();
    if (finish != nullptr && finish->gameObject().ActiveInHierarchy()) {
        if (!AutoplayTaps::TapIfReady(world, finish))
            return false;
        // The button hides itself when its press ends the level.
        if (!finish->gameObject().ActiveInHierarchy()) {
            // Set only if the button went away. If it is still there the press did not end the
            // level, and a later turn taps it again.
            finishPressedAt_ = now;
            finishedAt_ = world.time().time;
        }
        return true;
    }
    if (now - *finishOfferSeenAt_ < kFinishButtonGraceSeconds)
        return false;
    // The level offered its finish but no button came up for it: end the level the way the button
    // and the victory screen do.
    NoteWithoutWindow("the finish button did not show up when the level offered its finish");
    counts_.finishedWithoutButton = true;
    finishedAt_ = world.time().time;
    WinWithoutVictoryScreen(world, hub, level);
    return true;
}

bool Autoplay::HandleVictoryScreen(World& world, game::GlobalControl& hub, game::LevelController& level) {
    game::VictoryScreen* victory = OpenWindow<game::VictoryScreen>();
    if (victory == nullptr || !victory->IsVisible())
        return false;
    // The victory is noted only after the button has taken the tap. Until then wonHub_ stays unset
    // and the next tick tries again.
    if (!AutoplayTaps::TapIfReady(world, victory->NextLevelButton()))
        return false;
    NoteVictory(world, hub, level);
    return true;
}

void Autoplay::WinWithoutVictoryScreen(World& world, game::GlobalControl& hub, game::LevelController& level) {
    // The order matters: the result goes in first, since NoteVictory reads the stars back from the
    // saved results, and AdvanceLevel comes last, after the level ID and difficulty have been
    // noted.
    hub.UpdateCurrentLevelResult(game::Constants::MAX_STARS_COUNT_PER_DIFFICULTY[hub.CurrentDifficulty()]);
    NoteVictory(world, hub, level);
    hub.AdvanceLevel();
}

void Autoplay::NoteVictory(World& world, game::GlobalControl& hub, game::LevelController& level) {
    // From here on Tick ignores this hub, so one win cannot be noted twice.
    wonHub_ = &hub;
    finishedLevelID_ = level.LevelID();
    // Set already when the bot pressed the finish button or gave up on it; a victory screen that
    // came up otherwise is timed now.
    if (!finishedAt_)
        finishedAt_ = world.time().time;
    Event event;
    event.kind = Event::Kind::Victory;
    event.gameSeconds = *finishedAt_;
    event.levelID = level.LevelID();
    event.difficulty = hub.CurrentDifficulty();
    event.stars =
        game::SaveLoadManager::GetLevelsResultsData().GetStars(event.difficulty, event.levelID).value_or(0);
    event.nextLevelToBeat = Prefs().GetInt(game::SaveKey::NEXT_LEVEL_TO_BEAT, 0);
    events_.push_back(event);
}

// Clears what belongs to a single level. Blocked targets and offered building types go too, as
// they describe the previous level's objects and build window.
void Autoplay::StartedLevel(game::GlobalControl& hub) {
    playingHub_ = &hub;
    counts_ = {};
    finishOfferSeenAt_.reset();
    finishPressedAt_.reset();
    finishedAt_.reset();
    offeredTypes_.clear();
    blocked_.clear();
    movesInARow_ = 0;
}

// --- The stage map -----------------------------------------------------------------------------

bool Autoplay::PlayStageMap(World& world) {
    // Each visit to a map picks one run, a level index with a difficulty, and then works towards
    // it one tap a turn: tap the stage, set the difficulty in the level window, press start. The
    // pick holds until another map object appears.
    game::MapSagaController* map = world.FindFirst<game::MapSagaController>();
    if (map == nullptr || !map->HasStarted())
        return false;
    if (startedFromMap_ == map)
        return true;  // on its way into the level
    const int nextToBeat = Prefs().GetInt(game::SaveKey::NEXT_LEVEL_TO_BEAT, 0);
    if (visitedMap_ != map) {
        visitedMap_ = map;
        ++mapVisits_;
        // The stage list has one more entry than there are levels, and level index n sits at entry
        // n + 1. With 11 stages there are 10 levels, indices 0 to 9, found at entries 1 to 10.
        chosenRun_ = NextRun(static_cast<int>(map->Stages().size()) - 1);
        campaignDone_ = !chosenRun_.has_value();
        Event event;
        event.kind = Event::Kind::MapVisit;
        event.gameSeconds = world.time().time;
        event.nextLevelToBeat = nextToBeat;
        if (chosenRun_) {
            // Events carry level IDs, which count from 1, while chosenRun_ holds an index from 0:
            // index 4 is reported as level 5.
            event.levelID = chosenRun_->first + 1;
            event.difficulty = chosenRun_->second;
        }
        events_.push_back(event);
    }
    // Nothing is left to play; the bot stays on the map without tapping.
    if (!chosenRun_)
        return true;
    if (game::LevelInfoWindow* window = OpenWindow<game::LevelInfoWindow>()) {
        if (!window->IsVisible())
            return true;
        // The window shows another level than the chosen one, so it is closed and a later turn
        // taps the right stage.
        if (window->CurrentLevelIndex() != chosenRun_->first) {
            AutoplayTaps::TapIfReady(world, window->CloseButton());
            return true;
        }
        StartFromLevelWindow(world, *window);
        return true;
    }
    const std::size_t stageIndex = static_cast<std::size_t>(chosenRun_->first + 1);
    if (stageIndex >= map->Stages().size())
        return true;
    if (game::StagePickerController* stage = map->Stages()[stageIndex].Get())
        AutoplayTaps::TapObject(world, stage->gameObject());
    return true;
}

// Uses one tap a turn: while the wrong difficulty is selected it taps that choice, and only a
// later turn that finds the right one selected presses start.
bool Autoplay::StartFromLevelWindow(World& world, game::LevelInfoWindow& window) {
    const Enums::LevelDifficulty wanted = chosenRun_->second;
    if (window.CurrentDifficultySelected() != wanted)
        return AutoplayTaps::TapIfReady(world, window.DifficultyButton(wanted));
    if (!AutoplayTaps::TapIfReady(world, window.StartButton()))
        return false;
    // Makes the following ticks wait on this map instead of tapping again while the level loads.
    startedFromMap_ = visitedMap_;
    return true;
}

// Finds the first run without a saved result. Difficulty is the outer loop, so the open levels are
// gone through on one difficulty before the next is looked at. Nothing is returned when each open
// pairing is either done or still locked.
std::optional<std::pair<int, Enums::LevelDifficulty>> Autoplay::NextRun(int levelCount) const {
    const int nextToBeat = Prefs().GetInt(game::SaveKey::NEXT_LEVEL_TO_BEAT, 0);
    const game::LevelsResultsData results = game::SaveLoadManager::GetLevelsResultsData();
    // nextToBeat is itself playable, hence the inclusive loop below. With nextToBeat 2 and 10
    // levels, indices 0 to 2 are open; with 12 it is capped at 9. Without levels the cap is -1 and
    // the loop does not run.
    const int open = std::min(nextToBeat, levelCount - 1);
    for (const Enums::LevelDifficulty difficulty : Enums::GetEnumValues<Enums::LevelDifficulty>()) {
        for (int index = 0; index <= open; ++index) {
            if (results.GetStars(difficulty, index + 1))
                continue;
            // A harder difficulty opens once the one below it is won on that level.
            const auto below = Enums::TryFromInt<Enums::LevelDifficulty>(static_cast<int>(difficulty) - 1);
            // The first difficulty has none below it, so it is free of this condition.
            if (below && !results.GetStars(*below, index + 1))
                continue;
            return std::pair{index, difficulty};
        }
    }
    return std::nullopt;
}

// --- Windows -----------------------------------------------------------------------------------

bool Autoplay::HandleOpenWindows(World& world, game::GlobalControl& hub, game::LevelController& level,
                                 Purpose purpose, bool& waiting) {
    // Only what is fully shown takes taps; while a window fades in the bot waits for it.
    auto ready = [&waiting](const auto& window) {
        // Set for any open window, shown fully or not. If its tap then fails, the caller still
        // sees waiting and leaves the things behind the window alone.
        waiting = true;
        return window.IsVisible();
    };
    if (auto* victory = OpenWindow<game::VictoryScreen>()) {
        // Called only to set waiting; HandleVictoryScreen checks the visibility again itself.
        ready(*victory);
        return HandleVictoryScreen(world, hub, level);
    }
    if (auto* revenue = OpenWindow<game::OfflineRevenueWindow>())
        return ready(*revenue) && CollectOfflineRevenue(world, *revenue);
    // A message is acknowledged; a question is declined, since the bot never sells.
    if (auto* popup = OpenWindow<game::OKPopupWindow>())
        return ready(*popup) && AutoplayTaps::TapIfReady(world, ButtonOf(popup->ConfirmButton()));
    if (auto* popup = OpenWindow<game::OkPopupWithImage>())
        return ready(*popup) && AutoplayTaps::TapIfReady(world, ButtonOf(popup->ConfirmButton()));
    if (auto* question = OpenWindow<game::YesNoPopupWindow>())
        return ready(*question) && AutoplayTaps::TapIfReady(world, ButtonOf(question->DeclineButton()));
    // Receives waiting as well, so it can hold the turn without having claimed anything, which the
    // check after it catches.
    if (const auto claim = ClaimDailyReward(world, waiting)) {
        Event event;
        event.kind = Event::Kind::DailyReward;
        event.gameSeconds = world.time().time;
        event.rewardID = claim->rewardID;
        event.restarted = claim->restarted;
        events_.push_back(event);
        return true;
    }
    if (waiting)
        return false;
    if (auto* shop = OpenWindow<game::ShopWindow>())
        return ready(*shop) && HandleShopWindow(world, hub);
    if (auto* build = OpenWindow<game::NewBuildingWindow>()) {
        if (!ready(*build))
            return false;
        // When finishing, the window is merely closed, because buying would only delay the end of
        // the level.
        return purpose == Purpose::Play ? HandleBuildWindow(world, hub, level)
                                        : AutoplayTaps::TapIfReady(world, build->CloseButton());
    }
    if (auto* upgrade = OpenWindow<game::UpgradeBuildingWindow>()) {
        if (!ready(*upgrade))
            return false;
        return purpose == Purpose::Play ? HandleUpgradeWindow(world, hub, level)
                                        : AutoplayTaps::TapIfReady(world, upgrade->CloseButton());
    }
    const bool upgrading = itemUpgrades_.HandleOpenWindows(world, purpose == Purpose::Play, waiting);
    if (upgrading || waiting)
        return upgrading;
    const bool itemsTurn = items_.HandleOpenWindows(world, purpose == Purpose::Play, waiting);
    // Collected before the return below, so items put on during this turn are reported whether or
    // not the turn was used.
    for (AutoplayItems::Equipped& equipped : items_.TakeEquipped()) {
        Event event;
        event.kind = Event::Kind::ItemEquipped;
        event.gameSeconds = world.time().time;
        event.equipped = std::move(equipped);
        events_.push_back(std::move(event));
    }
    if (itemsTurn || waiting)
        return itemsTurn;
    return units_.HandleOpenWindows(world, purpose == Purpose::Play, waiting);
}

// Picks the purchase afresh from the rows on show and presses that row's button. If the choice is
// no longer a building, or its button does not take the tap, the window is closed so the bot is
// not stuck in it.
bool Autoplay::HandleBuildWindow(World& world, game::GlobalControl& hub, game::LevelController& level) {
    game::NewBuildingWindow& window = *game::NewBuildingWindow::Instance();
    std::vector<game::NewBuildingRow*> shown;
    for (const auto& row : window.Rows()) {
        if (game::NewBuildingRow* made = row.Get(); made != nullptr && made->gameObject().ActiveInHierarchy())
            shown.push_back(made);
    }
    // Must be filled before Offers is called, because BuildableTypes reads it. The list outlives
    // the window, so later planning in this level uses the types the window really offered.
    offeredTypes_.clear();
    for (const game::NewBuildingRow* row : shown)
        offeredTypes_.push_back(row->BuildingType());

    const std::optional<AutoplayOffer> goal =
        AutoplayChoice::ChooseNow(Offers(world, hub, level), Wallet(hub), Yields(level));
    if (goal && goal->kind == AutoplayOffer::Kind::Build) {
        for (game::NewBuildingRow* row : shown) {
            if (row->BuildingType() != goal->buildingType)
                continue;
            const int before = hub.GetBuildingsCount();
            if (AutoplayTaps::TapIfReady(world, ButtonOf(row->BuildButton()))) {
                // A tap can land without buying anything, so the count goes up only if there are
                // more buildings than before.
                if (hub.GetBuildingsCount() > before)
                    ++counts_.builds;
                return true;
            }
        }
    }
    return AutoplayTaps::TapIfReady(world, window.CloseButton());
}

bool Autoplay::HandleUpgradeWindow(World& world, game::GlobalControl& hub, game::LevelController& level) {
    game::UpgradeBuildingWindow& window = *game::UpgradeBuildingWindow::Instance();
    game::UpgradeableBuilding* shown = window.ShownBuilding();
    // The window stays open while the next thing to buy is one of this building's levels; anything
    // else (a building to build, another building's level) is bought after closing it.
    const std::optional<AutoplayOffer> goal =
        AutoplayChoice::ChooseNow(Offers(world, hub, level), Wallet(hub), Yields(level));
    if (shown != nullptr && goal && goal->kind == AutoplayOffer::Kind::Upgrade && goal->building == shown) {
        if (const game::UpgradeBuildingPanel* panel = window.GetPanel(goal->upgradeType)) {
            // Every so many levels the panel offers the level for an advertisement instead.
            game::ButtonWithText* forAd = panel->BuyUpgradeForAdButton();
            game::ButtonWithText* buy = forAd != nullptr && forAd->gameObject().ActiveInHierarchy()
                                            ? forAd
                                            : panel->BuyUpgradeButton();
            const int before = shown->GetBuildingUpgradeLevel(goal->upgradeType);
            if (AutoplayTaps::TapIfReady(world, ButtonOf(buy))) {
                // Compares levels instead of trusting the tap, as a press need not raise the level
                // at once.
                if (shown->GetBuildingUpgradeLevel(goal->upgradeType) > before)
                    ++counts_.upgrades;
                return true;
            }
        }
    }
    return AutoplayTaps::TapIfReady(world, window.CloseButton());
}

// --- Buying ------------------------------------------------------------------------------------

bool Autoplay::StartPurchase(World& world, game::LevelController& level, const AutoplayOffer& offer) {
    game::NewBuildingSlot* place =
        offer.kind == AutoplayOffer::Kind::Build ? FreePlace(world, level) : nullptr;
    game::UpgradeableBuilding* building = offer.building.Get();
    GameObject* target = place != nullptr      ? &place->gameObject()
                         : building != nullptr ? &building->gameObject()
                                               : nullptr;
    if (target == nullptr)
        return false;
    switch (AutoplayTaps::TapObject(world, *target)) {
        case TapOutcome::Moved:
            // With a limit of 2 the third camera move in a row blocks the target. The counter is
            // not tied to a target, but a tap or a blocked target sets it back to 0.
            if (++movesInARow_ > kMostMovesPerTarget) {
                movesInARow_ = 0;
                Block(*target, world);
            }
            return true;
        case TapOutcome::Blocked:
            movesInARow_ = 0;
            // While it is blocked, FreePlace and Offers pass over this target, so the next plan
            // turns to something else.
            Block(*target, world);
            return false;
        case TapOutcome::Tapped:
            movesInARow_ = 0;
            break;
    }
    if (offer.kind == AutoplayOffer::Kind::Build) {
        if (OpenWindow<game::NewBuildingWindow>() != nullptr)
            return true;
        // No build window came up: build the way its row would.
        NoteWithoutWindow("tapping an empty slot opened no build window");
        ++counts_.buildsWithoutWindow;
        // Build can fail and return null; the turn is used either way.
        if (place->Build(offer.buildingType) != nullptr)
            ++counts_.builds;
        return true;
    }
    if (OpenWindow<game::UpgradeBuildingWindow>() != nullptr)
        return true;
    NoteWithoutWindow("tapping a building opened no upgrade window");
    ++counts_.upgradesWithoutWindow;
    const int before = building->GetBuildingUpgradeLevel(offer.upgradeType);
    building->UpgradeBuildingStat(offer.upgradeType);
    if (building->GetBuildingUpgradeLevel(offer.upgradeType) > before)
        ++counts_.upgrades;
    return true;
}

bool Autoplay::TapFacility(World& world, game::GlobalControl& hub, game::LevelController& level,
                           const std::optional<AutoplayOffer>& goal) {
    // The resource that keeps the goal furthest away, counted in taps; without a goal, the scarcer.
    const TapYields yields = Yields(level);
    // Surplus counts as nothing missing: a cost of 50 wood and 10 stone against 30 wood and 40
    // stone leaves 20 and 0.
    const game::ResourcesCost missing{
        goal ? std::max(0, goal->cost.wood - Amount(hub, Enums::ResourceType::Wood)) : 0,
        goal ? std::max(0, goal->cost.stone - Amount(hub, Enums::ResourceType::Stone)) : 1};
    // Compared in taps, not amounts, because the yields differ: 20 wood at 2 a tap is further off
    // than 30 stone at 10 a tap. A tie goes to stone.
    const bool wantWood = AutoplayChoice::TapsFor({missing.wood, 0}, yields) >
                          AutoplayChoice::TapsFor({0, missing.stone}, yields);
    const Enums::ResourceType wanted = wantWood ? Enums::ResourceType::Wood : Enums::ResourceType::Stone;

    std::vector<game::ResourceFacility*> facilities =
        level.gameObject().GetComponentsInChildren<game::ResourceFacility>();
    // The wanted one first, the other when the wanted one cannot be reached.
    std::stable_partition(facilities.begin(), facilities.end(), [wanted](const game::ResourceFacility* f) {
        return f->GeneratedResourceType() == wanted;
    });
    for (game::ResourceFacility* facility : facilities) {
        if (IsBlocked(facility->gameObject(), world))
            continue;
        switch (AutoplayTaps::TapObject(world, facility->gameObject())) {
            case TapOutcome::Tapped:
                ++counts_.facilityTaps;
                return true;
            case TapOutcome::Moved:
                // A camera move uses the turn but is not counted as a facility tap.
                return true;
            case TapOutcome::Blocked:
                // Blocked facilities cost no turn: the loop goes straight on to the next one.
                Block(facility->gameObject(), world);
                break;
        }
    }
    return false;
}

void Autoplay::SkipIntro(World& world) {
    // A double tap skips the flight; the skip control takes taps through its own Tap().
    if (game::SkipIntro* skip = world.FindFirst<game::SkipIntro>()) {
        skip->Tap();
        skip->Tap();
    }
}

// --- Planning ----------------------------------------------------------------------------------

std::vector<AutoplayOffer> Autoplay::Offers(World& world, game::GlobalControl& hub,
                                            game::LevelController& level) {
    std::vector<AutoplayOffer> offers;
    const game::BuildingManager* manager = hub.GetBuildingManager();
    // Build offers make sense only with a free slot; one check does for all types, since any free
    // slot will do.
    if (manager != nullptr && FreePlace(world, level) != nullptr) {
        for (const Enums::BuildingType type : BuildableTypes()) {
            if (std::optional<AutoplayOffer> offer = AutoplayChoice::BuildOffer(type, *manager))
                offers.push_back(*offer);
        }
    }
    for (game::UpgradeableBuilding* building : hub.UnitsBuildings().Buildings()) {
        // Leaves out buildings the bot recently failed to tap, so the plan does not keep choosing
        // one it cannot reach.
        if (IsBlocked(building->gameObject(), world))
            continue;
        for (const AutoplayOffer& offer : AutoplayChoice::UpgradeOffers(*building))
            offers.push_back(offer);
    }
    return offers;
}

game::ResourcesCost Autoplay::Wallet(game::GlobalControl& hub) {
    return {Amount(hub, Enums::ResourceType::Wood), Amount(hub, Enums::ResourceType::Stone)};
}

std::vector<Enums::BuildingType> Autoplay::BuildableTypes() const {
    // What the build window last showed wins over the manager's list, which serves until a window
    // has been opened in this level.
    if (!offeredTypes_.empty())
        return offeredTypes_;
    const game::GlobalControl* hub = game::GlobalControl::Instance();
    const game::BuildingManager* manager = hub == nullptr ? nullptr : hub->GetBuildingManager();
    if (manager == nullptr)
        return {};
    return manager->GetAllAvailableBuildings(game::NewBuildingWindow::UnlockedUnits());
}

// A slot is free when it holds no building and has a child with a NewBuildingSlot that is neither
// being destroyed nor blocked. The first match is returned, and null means there is nowhere to
// build at present.
game::NewBuildingSlot* Autoplay::FreePlace(World& world, game::LevelController& level) const {
    for (game::BuildingSlot* slot : level.gameObject().GetComponentsInChildren<game::BuildingSlot>()) {
        if (slot->GetBuilding() != nullptr)
            continue;
        for (Transform* child : slot->transform().Children()) {
            GameObject& object = child->gameObject();
            auto* empty = object.GetComponent<game::NewBuildingSlot>();
            if (empty != nullptr && !object.IsDestroyRequested() && !IsBlocked(object, world))
                return empty;
        }
    }
    return nullptr;
}

// With several facilities of one resource the last one visited sets the yield; a resource without
// a facility keeps the default of TapYields.
TapYields Autoplay::Yields(game::LevelController& level) {
    TapYields yields;
    for (const game::ResourceFacility* facility :
         level.gameObject().GetComponentsInChildren<game::ResourceFacility>()) {
        if (facility->GeneratedResourceType() == Enums::ResourceType::Wood)
            yields.wood = facility->GetTapYield();
        else if (facility->GeneratedResourceType() == Enums::ResourceType::Stone)
            yields.stone = facility->GetTapYield();
    }
    return yields;
}

// --- Bookkeeping -------------------------------------------------------------------------------

void Autoplay::Block(GameObject& target, World& world) {
    const double now = world.time().unscaledTime;
    // Expired entries and those whose object is gone are dropped on each new block, which keeps
    // the list short without a separate cleanup.
    std::erase_if(blocked_,
                  [now](const BlockedTarget& entry) { return !entry.object || entry.until <= now; });
    blocked_.push_back({&target, now + kBlockedSeconds});
}

bool Autoplay::IsBlocked(const GameObject& target, World& world) const {
    const double now = world.time().unscaledTime;
    return std::any_of(blocked_.begin(), blocked_.end(), [&](const BlockedTarget& entry) {
        // The end is exclusive: a target blocked at second 100 is free again at 105. Expired
        // entries may still be in the list, so the time has to be checked here too.
        return entry.object.Get() == &target && entry.until > now;
    });
}

// Logs each distinct message once, so a fallback used over and over does not flood the log.
// StartedLevel leaves the list alone, so a new level does not repeat them.
void Autoplay::NoteWithoutWindow(const std::string& what) {
    if (std::find(notedWithoutWindow_.begin(), notedWithoutWindow_.end(), what) != notedWithoutWindow_.end())
        return;
    notedWithoutWindow_.push_back(what);
    Log::Info("[Autoplay] " + what + "; the bot calls what the button would");
}

}  // namespace orc::app
