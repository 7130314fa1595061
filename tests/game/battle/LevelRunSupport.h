#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/battle/CombatController.h"
#include "game/battle/FighterTags.h"
#include "game/battle/LevelController.h"
#include "game/battle/MobSpawnController.h"
#include "game/buildings/BuildingSlot.h"
#include "game/buildings/NewBuildingSlot.h"
#include "game/buildings/ResourceFacility.h"
#include "game/buildings/UpgradeableBuilding.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/GlobalControl.h"
#include "game/core/catalogue/CatalogueLoader.h"
#include "game/items/LootManager.h"
#include "tests/game/core/GameSceneTestSupport.h"

namespace orc::game::testing {

// The empty-slot object on a slot, where the build window builds; absent when a building stands there.
inline NewBuildingSlot* EmptyPlaceOf(BuildingSlot& slot) {
    for (Transform* child : slot.transform().Children()) {
        auto* empty = child->gameObject().GetComponent<NewBuildingSlot>();
        if (empty != nullptr && !child->gameObject().IsDestroyRequested())
            return empty;
    }
    return nullptr;
}

// The real game scene with the shipped data: a fresh run of a level at a difficulty, from the
// loading scene's keys on. A second world on the same store is the game started again.
class ShippedLevelTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        previous_ = GameResourcesDatabase::Uninstall();
        ASSERT_EQ(GameResourcesDatabase::LoadAndInstall(DefaultDataDirectory()), std::nullopt);
        LootManager::ResetClassStateForTests();
        RandomSource::Global().Seed(seed);
    }
    void TearDown() override {
        GameSceneTest::TearDown();
        RandomSource::Global().Unseed();
        GameResourcesDatabase::Install(std::move(previous_));
    }

    // Opens the game scene on level `index` at `difficulty` (0 Normal, 1 Epic, 2 Heroic); the hub
    // activates the level in the first frame. The intro flight is skipped unless asked to play.
    GlobalControl& OpenLevel(int index, int difficulty = 0, bool playIntro = false) {
        WriteRunKeys(index, difficulty);
        SkipShellPrompts();
        world.scenes().LoadScene(Scenes::Game);
        driver.Frames(1);
        GlobalControl* hub = Hub();
        EXPECT_NE(hub, nullptr);
        if (!playIntro) {
            // A skip jumps to the flight's last stretch, which the camera still flies.
            Level().SkipIntro();
            EXPECT_TRUE(driver.Until([this] { return !Level().IsPlayingIntro(); }, 10.0));
        }
        return *hub;
    }

    LevelController& Level() const { return *Hub()->CurrentLevelController(); }
    GameObject& LevelObject() const { return Level().gameObject(); }

    int Amount(Enums::ResourceType type) const { return Hub()->GetGameResource(type)->GetResourceAmount(); }

    std::vector<BuildingSlot*> Slots() const { return LevelObject().GetComponentsInChildren<BuildingSlot>(); }
    BuildingSlot* Slot(int slotID) const {
        for (BuildingSlot* slot : Slots()) {
            if (slot->SlotID() == slotID)
                return slot;
        }
        return nullptr;
    }
    static NewBuildingSlot* EmptyPlace(BuildingSlot& slot) { return EmptyPlaceOf(slot); }
    // Builds on the first empty slot, as the build window does; absent when nothing was built.
    UpgradeableBuilding* BuildOnFreeSlot(Enums::BuildingType type) {
        for (BuildingSlot* slot : Slots()) {
            if (NewBuildingSlot* empty = EmptyPlace(*slot))
                return empty->Build(type);
        }
        return nullptr;
    }

    std::vector<MobSpawnController*> Camps() const {
        return LevelObject().GetComponentsInChildren<MobSpawnController>();
    }
    template <typename Facility>
    Facility& FacilityOf() const {
        auto* facility = LevelObject().GetComponentInChildren<Facility>();
        EXPECT_NE(facility, nullptr);
        return *facility;
    }
    std::vector<CombatController*> Fighters(const char* tag) const {
        std::vector<CombatController*> out;
        for (GameObject* object : world.FindObjectsWithTag(tag)) {
            if (auto* fighter = object->GetComponent<CombatController>();
                fighter != nullptr && fighter->IsAlive())
                out.push_back(fighter);
        }
        return out;
    }
    double Now() const { return world.time().time; }

    std::uint64_t seed = 2026;

private:
    std::unique_ptr<GameResourcesDatabase> previous_;
};

}  // namespace orc::game::testing
