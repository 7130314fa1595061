/*
 * Words the bot's progress as single log lines. StatusLine reads the running world through the hub
 * and the current level, with LivingFighters, CampName and WavesCleared supplying its parts.
 * EventLine works only from the recorded event and the totals passed in, so it can be called after
 * the world has moved on. Both take their times from Clock.
 */
#include "app/headless/AutoplayReport.h"

#include <cmath>
#include <cstdio>

#include "app/headless/Autoplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/battle/CombatController.h"
#include "game/battle/FighterTags.h"
#include "game/battle/LevelController.h"
#include "game/battle/MobSpawnController.h"
#include "game/core/GlobalControl.h"

namespace orc::app {
namespace {

using game::Enums;

constexpr std::string_view kCampPrefix = "Camp ";

int Amount(game::GlobalControl& hub, Enums::ResourceType type) {
    // A resource the hub does not know is shown as 0.
    const game::GameResource* resource = hub.GetGameResource(type);
    return resource == nullptr ? 0 : resource->GetResourceAmount();
}

}  // namespace

int AutoplayReport::LivingFighters(const World& world, const char* tag) {
    int count = 0;
    for (const GameObject* object : world.FindObjectsWithTag(tag)) {
        const auto* fighter = object->GetComponent<game::CombatController>();
        // The tag alone is not enough: an object without a combat controller, a dead fighter or
        // one that is inactive in the scene is left out.
        if (fighter != nullptr && fighter->IsAlive() && object->ActiveInHierarchy())
            ++count;
    }
    return count;
}

std::string AutoplayReport::CampName(const game::MobSpawnController& camp) {
    const std::string& name = camp.gameObject().Name();
    // "Camp North" becomes "North"; a name without the prefix is shown whole.
    return name.starts_with(kCampPrefix) ? name.substr(kCampPrefix.size()) : name;
}

int AutoplayReport::WavesCleared(const game::MobSpawnController& camp) {
    // The latest wave counts as cleared only while a respawn is in progress. With a wave count of
    // 3 that gives 3 during the respawn and 2 otherwise. Before the first wave it would be -1,
    // which the next line turns into 0.
    const int cleared = camp.WaveCount() - (camp.RespawnInProgress() ? 0 : 1);
    return cleared < 0 ? 0 : cleared;
}

std::string AutoplayReport::Clock(double seconds) {
    // Part seconds are dropped and negative times count as 0, so 75.9 gives 1:15.
    const auto whole = static_cast<long long>(std::floor(seconds < 0 ? 0 : seconds));
    // Minutes do not roll over into hours: 3600 seconds read 60:00. Even the largest 64-bit count
    // needs only 18 digits of minutes, so the text fits.
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

std::string AutoplayReport::StatusLine(World& world) {
    std::string line = "[autoplay] " + Clock(world.time().time);
    game::GlobalControl* hub = game::GlobalControl::HasInstance() ? game::GlobalControl::Instance() : nullptr;
    // A level can only come from a hub, so past the check below `hub` is not null either.
    game::LevelController* level = hub == nullptr ? nullptr : hub->CurrentLevelController();
    if (level == nullptr)
        return line + " | scene " + world.scenes().ActiveSceneName() + ", no level is being played";
    line += " gold " + std::to_string(Amount(*hub, Enums::ResourceType::Gold));
    line += " wood " + std::to_string(Amount(*hub, Enums::ResourceType::Wood));
    line += " stone " + std::to_string(Amount(*hub, Enums::ResourceType::Stone));
    line += " crystals " + std::to_string(Amount(*hub, Enums::ResourceType::Crystals));
    line += " | buildings " + std::to_string(hub->GetBuildingsCount()) + " (upgrades " +
            std::to_string(hub->GetBuildingsUpgradesLevelsSum()) + ")";
    line += " | army " + std::to_string(LivingFighters(world, game::FighterTags::kPlayerUnit));
    line += " | mobs " + std::to_string(LivingFighters(world, game::FighterTags::kMob));
    line += " | waves cleared:";
    // The first camp follows the colon after a space and later ones after a comma, as in "waves
    // cleared: North 2, South 0".
    const char* separator = " ";
    for (const game::MobSpawnController* camp :
         level->gameObject().GetComponentsInChildren<game::MobSpawnController>()) {
        line += separator + CampName(*camp) + " " + std::to_string(WavesCleared(*camp));
        separator = ", ";
    }
    return line;
}

// The kinds are tested one after another and each returns its own line; the stage map wording at
// the end has no test of its own.
std::string AutoplayReport::EventLine(const Autoplay::Event& event, const Autoplay::Counts& counts) {
    if (event.kind == Autoplay::Event::Kind::FreeChest)
        return "[autoplay] " + Clock(event.gameSeconds) + " free chest opened: " + event.collected;
    if (event.kind == Autoplay::Event::Kind::OfflineRevenue)
        return "[autoplay] " + Clock(event.gameSeconds) + " offline revenue collected: " + event.collected;
    if (event.kind == Autoplay::Event::Kind::Victory) {
        // The totals come from `counts`, not from the event, so the caller must pass them as they
        // stood at the victory.
        return "[autoplay] level " + std::to_string(event.levelID) + " won at " +
               Enums::GetEnumName(event.difficulty) + " at " + Clock(event.gameSeconds) + " of game time, " +
               std::to_string(event.stars) + " stars (" + std::to_string(counts.builds) + " buildings, " +
               std::to_string(counts.upgrades) + " upgrades, " + std::to_string(counts.facilityTaps) +
               " facility taps)";
    }
    if (event.kind == Autoplay::Event::Kind::ItemEquipped && event.equipped) {
        const AutoplayItems::Equipped& item = *event.equipped;
        return "[autoplay] " + Clock(event.gameSeconds) + " " + Enums::GetEnumName(item.unit) + " put on " +
               item.itemName + " +" + std::to_string(item.level) + " (" + Enums::GetEnumName(item.slot) + ")";
    }
    if (event.kind == Autoplay::Event::Kind::DailyReward) {
        return "[autoplay] " + Clock(event.gameSeconds) + " daily reward \"" + event.rewardID + "\" claimed" +
               (event.restarted ? " (a day was missed: the streak started again at day 1)" : "");
    }
    if (event.kind == Autoplay::Event::Kind::ItemUpgrade) {
        const std::string item = event.itemName + " +" + std::to_string(event.itemLevel);
        std::string line = "[autoplay] " + Clock(event.gameSeconds) + " item upgrade: " + item;
        // itemLevel is the level before the attempt, so a success at 4 reads "+4 became +5".
        if (event.upgraded)
            return line + " became +" + std::to_string(event.itemLevel + 1);
        return line + (event.itemKept ? " failed, kept by the stone" : " failed and was destroyed");
    }
    // nextLevelToBeat counts from 0 and is shown from 1, so 4 is printed as 5. levelID is printed
    // as it is, with 0 meaning that no level is left to start.
    std::string line = "[autoplay] " + Clock(event.gameSeconds) + " stage map: next level to beat " +
                       std::to_string(event.nextLevelToBeat + 1) + "; ";
    if (event.levelID == 0)
        return line + "every level is won at every difficulty";
    return line + "starting level " + std::to_string(event.levelID) + " at " +
           Enums::GetEnumName(event.difficulty);
}

}  // namespace orc::app
