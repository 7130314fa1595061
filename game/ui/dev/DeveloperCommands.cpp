/*
 * Carries out the developer panel's commands on the running game. A command looks up the object it
 * needs, refuses with a reason if that or an argument is missing or out of range, and otherwise
 * acts and reports the result. Refused and Done build the Outcome and log the same text, so panel
 * and log agree. Nothing is stored here: the state lives in the kingdom hub, the unit cards, the
 * preferences and the clock shift. Most commands need the hub, but unlocking levels and moving or
 * resetting the clock work without one.
 */
#include "game/ui/dev/DeveloperCommands.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/battle/LevelController.h"
#include "game/battle/MobSpawnController.h"
#include "game/buildings/KingdomHub.h"
#include "game/core/Constants.h"
#include "game/core/DateTime.h"
#include "game/core/GameScenes.h"
#include "game/items/ItemSchema.h"
#include "game/items/LootManager.h"
#include "game/items/UpgradeItemWindow.h"
#include "game/persistence/SaveKey.h"
#include "game/progression/MapSagaController.h"
#include "game/progression/UnitManager.h"

namespace orc::game {

namespace {

using Outcome = DeveloperCommands::Outcome;

// The text is logged before it is moved into the Outcome; the other way round the log would read a
// moved-from string.
Outcome Refused(std::string message) {
    Log::Warning("Developer panel: " + message);
    return {false, std::move(message)};
}

Outcome Done(std::string message) {
    Log::Info("Developer panel: " + message);
    return {true, std::move(message)};
}

// The panel can stay open across the loading scene, where there is no kingdom to change.
constexpr const char* kNoGame = "no level is being played";

// The upgrade materials every catalogue holds by these names.
constexpr const char* kFunctionalItems[] = {"Upgrade Scroll", "Upgrade Modifier", "Upgrade Stone"};

// Null without a hub, which the callers answer with kNoGame.
UnitXPManager* UnitsExperience() {
    GlobalControl* hub = KingdomHub();
    return hub == nullptr ? nullptr : hub->GetUnitXPManager();
}

}  // namespace

Outcome DeveloperCommands::AddResource(Enums::ResourceType type, int amount) {
    GlobalControl* hub = KingdomHub();
    if (hub == nullptr)
        return Refused(kNoGame);
    if (amount <= 0)
        return Refused("nothing to add");
    // Refused here so that Done never reports an amount for a resource the wallet has no entry
    // for.
    if (hub->GetGameResource(type) == nullptr)
        return Refused("the wallet holds no " + Enums::GetEnumName(type));
    hub->AddResource(type, amount);
    return Done("added " + std::to_string(amount) + " " + Enums::GetEnumName(type));
}

Outcome DeveloperCommands::AddXp(Enums::UnitNames unit, int amount) {
    UnitXPManager* xp = UnitsExperience();
    if (xp == nullptr)
        return Refused(kNoGame);
    if (amount <= 0)
        return Refused("nothing to add");
    xp->AddXp(unit, amount);
    // The level is read after the grant, so the line already counts a level gained by it.
    return Done("added " + std::to_string(amount) + " experience to " + Enums::GetEnumName(unit) +
                " (level " + std::to_string(xp->GetCurrentLevel(unit)) + ")");
}

Outcome DeveloperCommands::LevelUp(Enums::UnitNames unit) {
    UnitXPManager* xp = UnitsExperience();
    if (xp == nullptr)
        return Refused(kNoGame);
    // Checked first, because the threshold, experience and level read below belong to that record.
    if (xp->Tracker().Find(unit) == nullptr)
        return Refused(Enums::GetEnumName(unit) + " has no experience record");
    // Experience already at the threshold (a large grant levels once and keeps the surplus) needs
    // nothing more: the grant of 0 takes the level.
    const int missing = xp->GetLvlUpThreshold(unit) - xp->GetCurrentXP(unit);
    const int levelBefore = xp->GetCurrentLevel(unit);
    // With a threshold of 100 and 70 experience this grants 30; with 130 the difference is -30 and
    // the grant is 0.
    xp->AddXp(unit, missing > 0 ? missing : 0);
    // The highest level is recognised by its effect: the grant leaves the level as it was.
    if (xp->GetCurrentLevel(unit) == levelBefore)
        return Refused(Enums::GetEnumName(unit) + " is at the highest level");
    return Done(Enums::GetEnumName(unit) + " is now level " + std::to_string(xp->GetCurrentLevel(unit)));
}

Outcome DeveloperCommands::AddCards(Enums::UnitNames unit, int amount) {
    // HasInstance is asked first, so Instance() is not called when there is no manager.
    UnitManager* cards = UnitManager::HasInstance() ? UnitManager::Instance() : nullptr;
    if (cards == nullptr || KingdomHub() == nullptr)
        return Refused(kNoGame);
    if (amount <= 0)
        return Refused("nothing to add");
    if (cards->GetCardForGivenUnit(unit) == nullptr)
        return Refused("the game has no card of " + Enums::GetEnumName(unit));
    cards->AddCards(unit, amount);
    return Done("added " + std::to_string(amount) + " cards of " + Enums::GetEnumName(unit) + " (" +
                std::to_string(cards->GetCurrentCards(unit)) + " now)");
}

Outcome DeveloperCommands::WinCurrentLevel() {
    GlobalControl* hub = KingdomHub();
    // A hub without a current level ends in the same refusal as no hub at all.
    LevelController* level = hub == nullptr ? nullptr : hub->CurrentLevelController();
    if (level == nullptr)
        return Refused(kNoGame);
    MobSpawnController* camp = level->VictoryConditionSpawnPoint();
    if (camp == nullptr)
        return Refused("level " + std::to_string(level->LevelID()) + " has no decisive camp");
    if (camp->RespawnInProgress())
        return Refused("the decisive camp is already cleared: the finish is on offer");
    camp->OnSpawnPointCleared();
    return Done("level " + std::to_string(level->LevelID()) + " won");
}

Outcome DeveloperCommands::UnlockAllLevels() {
    // The stored progress counts from 0: with 10 levels, 9 is written and the answer speaks of 10
    // levels.
    const int last = GameSceneLevelCount() - 1;
    PreferenceStore& store = Prefs();
    // This comparison is what keeps progress from going back: a stored value at or above the last
    // level is never overwritten.
    if (store.GetInt(SaveKey::NEXT_LEVEL_TO_BEAT, 0) >= last)
        return Refused("every level is unlocked already");
    store.SetInt(SaveKey::NEXT_LEVEL_TO_BEAT, last);
    store.Flush();
    // The map is optional. Without a world or a map in it, only the stored progress changes.
    if (World* world = World::Current()) {
        if (MapSagaController* map = world->FindFirst<MapSagaController>())
            map->RefreshStages();
    }
    return Done("every level is unlocked (" + std::to_string(last + 1) + " levels)");
}

Outcome DeveloperCommands::MoveClockForward(int hours) {
    // This is 8784 hours: 8784 is accepted and 8785 refused.
    constexpr int kMostHours = 24 * 366;
    if (hours <= 0)
        return Refused("the clock only moves forward");
    if (hours > kMostHours)
        return Refused("at most a year at once");
    // A 64-bit factor, so the product with the int `hours` below is worked out in 64 bits too.
    constexpr std::int64_t kTicksPerHour = 3600 * TimeSpan::TicksPerSecond;
    GlobalControl* hub = KingdomHub();
    // The order makes the absence: the quit date is saved on the old clock, the clock is shifted,
    // and only then do the start-up checks run, so they see a gap of `hours`. Saving after the
    // shift would leave almost no gap.
    if (hub != nullptr)
        hub->SavePlayerQuitDate();
    // Shifts add up: 5 hours and then 3 put the game 8 hours ahead.
    DateTime::SetClockShift({DateTime::ClockShift().Ticks + hours * kTicksPerHour});
    if (hub != nullptr)
        hub->RunStartUpActions();
    return Done("the clock moved " + std::to_string(hours) + " h forward (" + ClockShiftText() + " ahead)");
}

Outcome DeveloperCommands::ResetClock() {
    if (DateTime::ClockShift().Ticks == 0)
        return Refused("the clock is this computer's already");
    // Unlike MoveClockForward, this writes no quit date and runs no start-up checks.
    DateTime::SetClockShift({});
    return Done("the game reads this computer's clock again");
}

std::string DeveloperCommands::ClockShiftText() {
    // Integer division drops any part of an hour.
    const auto hours = DateTime::ClockShift().Ticks / (3600 * TimeSpan::TicksPerSecond);
    return std::to_string(hours) + " h";
}

Outcome DeveloperCommands::AddItem(const std::string& itemName, int level) {
    GlobalControl* hub = KingdomHub();
    Inventory* inventory = hub == nullptr ? nullptr : hub->GetInventory();
    if (inventory == nullptr)
        return Refused(kNoGame);
    // Both ends are allowed: level 1 and MAX_ITEM_LEVEL pass, 0 is refused.
    if (level < 1 || level > Constants::MAX_ITEM_LEVEL)
        return Refused("items have levels 1 to " + std::to_string(Constants::MAX_ITEM_LEVEL));
    const ItemSchema* schema = LootManager::GetItemByName(itemName);
    if (schema == nullptr)
        return Refused("the catalogue has no item \"" + itemName + "\"");
    inventory->AddItem(ItemInstance(schema, level));
    return Done("added " + schema->name + " (level " + std::to_string(level) + ")");
}

Outcome DeveloperCommands::AddFunctionalItems() {
    GlobalControl* hub = KingdomHub();
    Inventory* inventory = hub == nullptr ? nullptr : hub->GetInventory();
    if (inventory == nullptr)
        return Refused(kNoGame);
    std::string added;
    // All names are looked up before anything is added, so one missing from the catalogue leaves
    // the inventory untouched instead of partly filled.
    for (const char* name : kFunctionalItems) {
        const ItemSchema* schema = LootManager::GetItemByName(name);
        if (schema == nullptr)
            return Refused(std::string("the catalogue has no item \"") + name + "\"");
    }
    for (const char* name : kFunctionalItems) {
        // The loop above has found each name already, so the result is not checked again.
        inventory->AddItem(ItemInstance(LootManager::GetItemByName(name), 1));
        // The separator goes before every name but the first, giving "a, b, c".
        added += added.empty() ? name : std::string(", ") + name;
    }
    return Done("added " + added);
}

Outcome DeveloperCommands::OpenUpgradeItemWindow() {
    if (KingdomHub() == nullptr)
        return Refused(kNoGame);
    UpgradeItemWindow* window = UpgradeItemWindow::FindInScene();
    if (window == nullptr)
        return Refused("this scene has no upgrade window");
    window->ShowWindow();
    return Done("opened the upgrade window");
}

}  // namespace orc::game
