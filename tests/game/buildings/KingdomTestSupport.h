/*
 * Builds a small kingdom in memory, so building and battle code can run in tests on round, easily
 * computed numbers. KingdomCatalogue supplies the data, and ScopedCatalogue wraps it for a fixture
 * to hold. KingdomRun creates the hub, the levels and their slots in a World of its own, then
 * drives one frame so that they start. Because that happens in its constructor, the fixtures
 * declare the preference store and the catalogue ahead of the run. A test then funds the hub,
 * builds on slots and moves time on through the driver.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavSceneInput.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/battle/BattleTemplates.h"
#include "game/battle/LevelController.h"
#include "game/battle/MainSpawnPointController.h"
#include "game/buildings/BuildingSlot.h"
#include "game/buildings/BuildingTemplates.h"
#include "game/buildings/NewBuildingSlot.h"
#include "game/buildings/UpgradeableBuilding.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/GlobalControl.h"
#include "tests/support/ScopedCatalogue.h"

namespace orc::game::testing {

// Every percentage of the kingdom test data.
constexpr float kUpgradePercent = 10.0f;
constexpr float kRespawnSeconds = 15.0f;
constexpr float kFarmSeconds = 10.0f;
constexpr float kFarmGold = 5.0f;
// Away from the origin and 1.5 above the ground, so a point drawn around it cannot be mistaken for
// one drawn around zero.
constexpr Vec3 kGatheringCentre{0.0f, 1.5f, 60.0f};
constexpr float kGatheringRadius = 15.0f;

// Building templates for every type (units spawn every 15 s, the farm pays 5 Gold every 10 s),
// 10 % per upgrade level everywhere, and plain base statistics for every unit type.
inline std::unique_ptr<GameCatalogue> KingdomCatalogue() {
    auto catalogue = std::make_unique<GameCatalogue>();
    // This loop has to come before the one over units: it assigns a whole template per type and
    // would wipe out spawner settings that were already stored.
    for (const auto type : Enums::GetEnumValues<Enums::BuildingType>()) {
        BuildingTemplateData data;
        data.buildingType = type;
        data.templateName = "Buildings/" + Enums::GetEnumName(type);
        // The farm trains nothing, so its upgrades act on the payout and the interval instead of
        // on unit statistics.
        if (type == Enums::BuildingType::Farm) {
            data.farm = FarmSettings{kFarmSeconds, kFarmGold};
            catalogue->buildingUpgradesMultipliers[type] = {
                {Enums::BuildingUpgradeType::GoldPerTick, kUpgradePercent},
                {Enums::BuildingUpgradeType::GenerateTime, kUpgradePercent}};
        } else if (type != Enums::BuildingType::Empty) {
            // An Empty type takes neither branch: it still gets a template, but no upgrade
            // multipliers.
            catalogue->buildingUpgradesMultipliers[type] = {
                {Enums::BuildingUpgradeType::Strength, kUpgradePercent},
                {Enums::BuildingUpgradeType::Health, kUpgradePercent},
                {Enums::BuildingUpgradeType::SpawnSpeed, kUpgradePercent}};
        }
        catalogue->buildingTemplates[type] = data;
    }
    for (const auto unit : Enums::GetEnumValues<Enums::UnitNames>()) {
        // Goes from unit to building, so a type gains a spawner when some unit maps to it. Two
        // units mapping to one type would leave the later one in place.
        const Enums::BuildingType building = BuildingManager::GetBuildingTypeForUnit(unit);
        catalogue->buildingTemplates[building].spawner =
            UnitSpawnerSettings{unit, "Units/" + Enums::GetEnumName(unit), kRespawnSeconds, kRespawnSeconds};
        auto& stats = catalogue->playerUnitsBaseStats[unit].BaseStats;
        stats[Enums::UnitStatTypes::Health] = 100.0f;
        // The enumerator's value tells the unit types apart: value 0 gives Strength 10 and value 1
        // gives 11, so a test can see whose strength went into an average.
        stats[Enums::UnitStatTypes::Strength] = 10.0f + static_cast<float>(unit);
        stats[Enums::UnitStatTypes::AttackSpeed] = 1.0f;
        stats[Enums::UnitStatTypes::AttackRange] = 2.0f;
        stats[Enums::UnitStatTypes::AggroRange] = 10.0f;
    }
    // KingdomRun numbers its levels from 1, so runs of one or two levels find their data here; a
    // third level would have no entry.
    for (const int levelID : {1, 2}) {
        catalogue->levelDataDictionary[levelID].startWood = 450;
        catalogue->levelDataDictionary[levelID].startStone = 120;
        catalogue->levelDifficultyData[levelID].mobsPowerMuiltpliers[Enums::LevelDifficulty::Normal] = 1.0f;
    }
    for (const auto mob : Enums::GetEnumValues<Enums::EnemyUnitNames>()) {
        auto& stats = catalogue->enemyUnitsBaseStats[mob].BaseStats;
        stats[Enums::UnitStatTypes::Health] = 100.0f;
        stats[Enums::UnitStatTypes::Strength] = 5.0f;
        stats[Enums::UnitStatTypes::AttackSpeed] = 1.0f;
        stats[Enums::UnitStatTypes::AttackRange] = 2.0f;
        stats[Enums::UnitStatTypes::AggroRange] = 1.0f;
    }
    return catalogue;
}

using ScopedCatalogue = BasicScopedCatalogue<&KingdomCatalogue>;

// One run of the game scene: a hub and `levels` levels of `slotsPerLevel` building slots each
// (slot ids 1, 2, ...), all in a fresh World reading the preference store of the test. A second
// KingdomRun on the same store is the game started again.
class KingdomRun {
public:
    explicit KingdomRun(int slotsPerLevel = 3, int levels = 1) {
        // Class-level state outlives a World, so it is cleared before the new hub exists. Without
        // this a second run in the same process could meet what the first one left.
        GlobalControl::ResetClassStateForTests();
        BuildingTemplates::Register(world.templates());
        BattleTemplates::Register(world.templates());
        GameObject& root = world.CreateObject("Game");
        hub = world.CreateObject("GlobalControl", &root.transform()).AddComponent<GlobalControl>();
        std::vector<Ref<LevelController>> all;
        for (int index = 0; index < levels; ++index) {
            GameObject& level = world.CreateObject("Level " + std::to_string(index + 1), &root.transform());
            // Switched off before its components are added, so the level is not active while half
            // built. The first frame at the end of the constructor activates it.
            level.SetActive(false);
            auto* controller = level.AddComponent<LevelController>();
            controller->SetLevelID(index + 1);
            all.emplace_back(controller);
            // Walkable ground under the whole level, so the level builds its navigation when it starts.
            world.CreateObject("Ground", &level.transform()).AddComponent<NavGround>(160.0f, 160.0f);
            GameObject& gathering = world.CreateObject("MainSpawnPoint", &level.transform());
            gathering.transform().SetLocalPosition(kGatheringCentre);
            gathering.AddComponent<MainSpawnPointController>()->SetActiveRadius(kGatheringRadius);
            controller->SetMainSpawnPoint(&gathering);
            std::vector<BuildingSlot*> slots;
            for (int id = 1; id <= slotsPerLevel; ++id) {
                GameObject& slot = world.CreateObject("Slot " + std::to_string(id), &level.transform());
                // Slots stand in a row 10 units apart: id 1 at x = 10, id 2 at x = 20.
                slot.transform().SetLocalPosition({10.0f * static_cast<float>(id), 0.0f, 0.0f});
                slots.push_back(slot.AddComponent<BuildingSlot>());
                slots.back()->SetSlotID(id);
            }
            slotsByLevel.push_back(std::move(slots));
            levelObjects.push_back(&level);
        }
        // The hub needs the levels before the first frame, since that frame is when a level is
        // activated.
        hub->SetAllLevels(std::move(all));
        driver.Frames(1);  // the scene starts: the level is activated and its slots restore
    }

    // Slot ids count from 1 but levels count from 0. Both lookups are bounds-checked: id 0 wraps
    // round to a huge index and throws, just as an id past the last slot does.
    BuildingSlot& Slot(int id, int level = 0) {
        return *slotsByLevel.at(level).at(static_cast<std::size_t>(id - 1));
    }
    BuildingManager& Manager() { return *hub->GetBuildingManager(); }
    int Amount(Enums::ResourceType type) { return hub->GetGameResource(type)->GetResourceAmount(); }
    void SetWoodAndStone(int wood, int stone) { hub->InitWoodAndStoneResource(wood, stone); }
    // Builds the type on an empty slot as the build window does; absent when nothing was built.
    UpgradeableBuilding* BuildOn(BuildingSlot& slot, Enums::BuildingType type) {
        for (Transform* child : slot.transform().Children()) {
            // An empty slot is recognised by a child carrying NewBuildingSlot. One already marked
            // for destruction can still be listed among the children, so it is passed over and an
            // occupied slot yields null.
            if (auto* empty = child->gameObject().GetComponent<NewBuildingSlot>();
                empty != nullptr && !child->gameObject().IsDestroyRequested())
                return empty->Build(type);
        }
        return nullptr;
    }

    // Declared before the driver, which is bound to it. The raw pointers below refer to objects
    // living in this World and are valid no longer than it is.
    World world;
    // Steps of 0.05 s, so 20 frames make one second.
    FrameDriver driver{world, 0.05};
    GlobalControl* hub = nullptr;
    std::vector<std::vector<BuildingSlot*>> slotsByLevel;
    std::vector<GameObject*> levelObjects;
};

}  // namespace orc::game::testing
