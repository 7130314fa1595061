/*
 * Turns the state of a running level into rows of whole numbers under a fixed list of column
 * names. The constructor builds the names once and notes the earned and kill totals of that
 * moment, and Row later reports both as differences from them. Row pushes its values in the order
 * in which the constructor pushed the names, so a column added to one must be added at the same
 * place in the other. The hub and the level are held by reference and have to outlive the sampler.
 */
#include "app/headless/balance/BalanceSampler.h"

#include <algorithm>
#include <cctype>

#include "app/headless/AutoplayReport.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/battle/CombatController.h"
#include "game/battle/FighterTags.h"
#include "game/battle/LevelController.h"
#include "game/battle/MobSpawnController.h"
#include "game/buildings/BuildingSlot.h"
#include "game/buildings/UpgradeableBuilding.h"
#include "game/core/GlobalControl.h"
#include "game/core/PlayTally.h"

namespace orc::app {
namespace {

using game::Enums;
using game::PlayTally;

constexpr auto kResources = Enums::GetEnumValues<Enums::ResourceType>();
constexpr auto kUnits = Enums::GetEnumValues<Enums::UnitNames>();
constexpr auto kBuildingTypes = Enums::GetEnumValues<Enums::BuildingType>();
constexpr PlayTally::Source kSources[] = {PlayTally::Source::Farm, PlayTally::Source::Taps,
                                          PlayTally::Source::Drops, PlayTally::Source::Offline};

std::string Lower(std::string text) {
    // The character goes in as unsigned char because std::tolower is undefined for negative
    // values, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Column names stay plain words: a camp called "Orc Den" heads "waves_Orc_Den".
std::string ColumnWord(std::string text) {
    // This also removes commas and line breaks, which would otherwise split a camp's heading into
    // extra CSV columns.
    for (char& c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return text;
}

// Both the constructor and Row call this, so the waves columns line up only while the level yields
// the same camps in the same order.
std::vector<game::MobSpawnController*> Camps(game::LevelController& level) {
    return level.gameObject().GetComponentsInChildren<game::MobSpawnController>();
}

// The list is flat, with all resources of the first source, then all of the second, and so on. Row
// depends on this layout when it adds up the totals per resource.
std::vector<std::int64_t> EarnedTotals() {
    std::vector<std::int64_t> totals;
    for (const PlayTally::Source source : kSources) {
        for (const Enums::ResourceType resource : kResources)
            totals.push_back(PlayTally::EarnedSoFar(source, resource));
    }
    return totals;
}

}  // namespace

std::string BalanceSampler::EarnedColumn(const char* resource) {
    return std::string("earned_") + resource;
}

BalanceSampler::BalanceSampler(game::GlobalControl& hub, game::LevelController& level)
    : hub_(hub), level_(level), earnedAtStart_(EarnedTotals()), killsAtStart_(PlayTally::MobsKilled()) {
    for (const Enums::ResourceType resource : kResources)
        columns_.push_back(Lower(Enums::GetEnumName(resource)));
    columns_.push_back("army");
    for (const Enums::UnitNames unit : kUnits)
        columns_.push_back("army_" + Enums::GetEnumName(unit));
    columns_.push_back("buildings");
    for (const Enums::BuildingType type : kBuildingTypes) {
        // Empty slots have no columns, and Row skips the same type to stay aligned.
        if (type == Enums::BuildingType::Empty)
            continue;
        columns_.push_back("built_" + Enums::GetEnumName(type));
        columns_.push_back("levels_" + Enums::GetEnumName(type));
    }
    columns_.push_back("mobs");
    for (const game::MobSpawnController* camp : Camps(level_))
        columns_.push_back("waves_" + ColumnWord(AutoplayReport::CampName(*camp)));
    columns_.push_back(kKillsColumn);
    for (const PlayTally::Source source : kSources) {
        for (const Enums::ResourceType resource : kResources)
            columns_.push_back(std::string("earned_") + PlayTally::SourceName(source) + "_" +
                               Lower(Enums::GetEnumName(resource)));
    }
    // These totals over all sources close the row, after the columns per source.
    for (const Enums::ResourceType resource : kResources)
        columns_.push_back(EarnedColumn(Lower(Enums::GetEnumName(resource)).c_str()));
}

std::vector<std::int64_t> BalanceSampler::Row(World& world) const {
    std::vector<std::int64_t> row;
    row.reserve(columns_.size());
    for (const Enums::ResourceType resource : kResources) {
        const game::GameResource* held = hub_.GetGameResource(resource);
        // A resource the hub does not have still fills its column with 0, as leaving it out would
        // shift every later value.
        row.push_back(held == nullptr ? 0 : held->GetResourceAmount());
    }
    std::vector<std::int64_t> army(kUnits.size(), 0);
    std::int64_t armyTotal = 0;
    for (const GameObject* object : world.FindObjectsWithTag(game::FighterTags::kPlayerUnit)) {
        const auto* fighter = object->GetComponent<game::CombatController>();
        // Units that are dead or inactive in the scene may still carry the tag, so they are
        // filtered out here.
        if (fighter == nullptr || !fighter->IsAlive() || !object->ActiveInHierarchy())
            continue;
        const auto index = static_cast<std::size_t>(fighter->UnitName());
        // The enum value serves as the index, which matches the columns as long as the values run
        // from 0 in listed order. A unit beyond the list still counts in the army total but in no
        // column of its own.
        if (index < army.size())
            ++army[index];
        ++armyTotal;
    }
    row.push_back(armyTotal);
    row.insert(row.end(), army.begin(), army.end());

    std::vector<std::int64_t> built(kBuildingTypes.size(), 0), levels(kBuildingTypes.size(), 0);
    std::int64_t buildings = 0;
    for (const game::BuildingSlot* slot : level_.gameObject().GetComponentsInChildren<game::BuildingSlot>()) {
        const game::UpgradeableBuilding* building = slot->GetBuilding();
        if (building == nullptr || building->BuildingType() == Enums::BuildingType::Empty)
            continue;
        const auto index = static_cast<std::size_t>(building->BuildingType());
        // Unlike such a unit, a building type beyond the list is left out of the total as well.
        if (index >= built.size())
            continue;
        ++built[index];
        // Levels are summed over all buildings of a type, so two of them with level sums 2 and 3
        // give built 2 and levels 5.
        levels[index] += building->GetUpgradesLevelSum();
        ++buildings;
    }
    row.push_back(buildings);
    for (const Enums::BuildingType type : kBuildingTypes) {
        if (type == Enums::BuildingType::Empty)
            continue;
        row.push_back(built[static_cast<std::size_t>(type)]);
        row.push_back(levels[static_cast<std::size_t>(type)]);
    }
    row.push_back(AutoplayReport::LivingFighters(world, game::FighterTags::kMob));
    for (const game::MobSpawnController* camp : Camps(level_))
        row.push_back(AutoplayReport::WavesCleared(*camp));
    row.push_back(PlayTally::MobsKilled() - killsAtStart_);
    const std::vector<std::int64_t> earned = EarnedTotals();
    std::vector<std::int64_t> perResource(kResources.size(), 0);
    for (std::size_t i = 0; i < earned.size(); ++i) {
        const std::int64_t amount = earned[i] - earnedAtStart_[i];
        row.push_back(amount);
        // The remainder recovers the resource from the flat index. With four resources, index 5 is
        // the second resource of the second source, and 5 % 4 = 1 adds it to the second total.
        perResource[i % kResources.size()] += amount;
    }
    row.insert(row.end(), perResource.begin(), perResource.end());
    return row;
}

}  // namespace orc::app
