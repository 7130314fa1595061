#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavSceneInput.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/MainSpawnPointController.h"
#include "game/buildings/BuildingSlot.h"
#include "game/buildings/NewBuildingSlot.h"
#include "game/buildings/UpgradeableBuilding.h"
#include "game/core/GameScenes.h"
#include "game/ui/buildings/BuildingStatusRings.h"
#include "game/ui/buildings/NewBuildingRow.h"
#include "game/ui/buildings/NewBuildingWindow.h"
#include "game/ui/buildings/UpgradeBuildingWindow.h"
#include "tests/game/buildings/KingdomTestSupport.h"
#include "tests/game/core/GameSceneTestSupport.h"
#include "tests/game/ui/UiTestSupport.h"

namespace orc::game::testing {

constexpr int kSlotCount = 3;

// Remote configuration that answers one value for the advertisement-upgrade factor.
class FixedAdFactorConfig : public RemoteConfigService {
public:
    explicit FixedAdFactorConfig(int factor) : factor_(factor) {}
    void SetDefaults(const std::vector<std::pair<std::string, RemoteValue>>&) override {}
    void Fetch(std::chrono::seconds, std::function<void(FetchTaskOutcome)>) override {}
    void Activate() override {}
    std::string GetString(const std::string& key) const override {
        return key == "upgrade_building_for_ad_factor" ? std::to_string(factor_) : std::string();
    }
    std::int64_t GetInt64(const std::string& key) const override {
        return key == "upgrade_building_for_ad_factor" ? factor_ : 0;
    }
    FetchStatus LastFetchStatus() const override { return FetchStatus::Success; }
    FetchFailureReason LastFailureReason() const override { return FetchFailureReason::None; }
    SystemTime ThrottledEndTime() const override { return {}; }
    SystemTime LastFetchTime() const override { return {}; }

private:
    int factor_;
};

inline void ResetBuildingWindowSingletons() {
    ResetWindowSingletons();
    NewBuildingWindow::ResetClassStateForTests();
    UpgradeBuildingWindow::ResetClassStateForTests();
}

// The real game scene on a 540x960 phone, with the kingdom test data: level 1 gets the walkable
// ground, the gathering point and three empty building slots, and every building its timer ring.
// The player starts the level with 450 Wood and 120 Stone. Taps on the kingdom go through the
// event system; the object under the finger is whichever the test taps.
class BuildingWindowsTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        ResetBuildingWindowSingletons();
        WriteRunKeys();
        SkipShellPrompts();
        world.scenes().Register(Scenes::Game, "Game", [this](World& w) {
            BuildGameScene(w);
            BuildingStatusRings::RegisterBuildingTemplates(w.templates());
            for (LevelController* level : w.FindAll<LevelController>(true)) {
                if (level->LevelID() == 1)
                    DecorateLevel(level->gameObject());
            }
        });
        world.scenes().LoadScene(Scenes::Game);
        driver.Frames(2);
        ASSERT_NE(Hub(), nullptr);
        world.System<EventSystem>().SetWorldPicker([this](Vec2) -> std::optional<WorldPick> {
            if (!tapped)
                return std::nullopt;
            return WorldPick{tapped, tapped->transform().Position()};
        });
    }
    void TearDown() override {
        GameSceneTest::TearDown();
        ResetBuildingWindowSingletons();
    }

    void DecorateLevel(GameObject& level) {
        World& w = level.world();
        w.CreateObject("Ground", &level.transform()).AddComponent<NavGround>(160.0f, 160.0f);
        GameObject& gathering = w.CreateObject("MainSpawnPoint", &level.transform());
        gathering.transform().SetLocalPosition(kGatheringCentre);
        gathering.AddComponent<MainSpawnPointController>()->SetActiveRadius(kGatheringRadius);
        level.GetComponent<LevelController>()->SetMainSpawnPoint(&gathering);
        slots.clear();
        for (int id = 1; id <= kSlotCount; ++id) {
            GameObject& slot = w.CreateObject("Slot " + std::to_string(id), &level.transform());
            slot.transform().SetLocalPosition({10.0f * static_cast<float>(id), 0.0f, 0.0f});
            slots.emplace_back(slot.AddComponent<BuildingSlot>());
            slots.back()->SetSlotID(id);
        }
    }

    BuildingSlot& Slot(int id) { return *slots.at(static_cast<std::size_t>(id - 1)); }
    GameObject* EmptySlotObject(int id) {
        for (Transform* child : Slot(id).transform().Children()) {
            GameObject& object = child->gameObject();
            if (object.GetComponent<NewBuildingSlot>() != nullptr && !object.IsDestroyRequested())
                return &object;
        }
        return nullptr;
    }

    // The player's tap on an object of the kingdom, through the event system, in the middle of
    // the screen where no bar lies (an open window's surroundings would catch it instead).
    void TapObject(GameObject& object) {
        tapped = &object;
        world.System<EventSystem>().Tap({270, 480});
        tapped.Reset();
    }
    void TapEmptySlot(int id) {
        GameObject* empty = EmptySlotObject(id);
        ASSERT_NE(empty, nullptr) << "slot " << id << " holds no empty-slot object";
        TapObject(*empty);
    }
    void TapBuilding(UpgradeableBuilding& building) { TapObject(building.gameObject()); }
    // A tap on a button of a window; fails the test when the button is not on screen.
    void Tap(const ButtonWithText* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(TapOn(world, *button->GetButton())) << button->gameObject().Name() << " is not on screen";
    }

    void SettleFades() { driver.Seconds(0.5); }

    int Amount(Enums::ResourceType type) { return Hub()->GetGameResource(type)->GetResourceAmount(); }
    void SetWoodAndStone(int wood, int stone) { Hub()->InitWoodAndStoneResource(wood, stone); }

    NewBuildingWindow& BuildWindow() { return *NewBuildingWindow::FindInScene(); }
    UpgradeBuildingWindow& UpgradeWindow() { return *UpgradeBuildingWindow::FindInScene(); }

    // Each event from `first` on, as "name" or "name param=value".
    std::vector<std::string> EventsFrom(std::size_t first) const {
        std::vector<std::string> out;
        for (std::size_t i = first; i < events.size(); ++i) {
            std::string line = events[i].name;
            for (const auto& [key, value] : events[i].parameters) {
                line += " " + key + "=";
                if (const auto* text = std::get_if<std::string>(&value))
                    line += *text;
                else if (const auto* whole = std::get_if<std::int64_t>(&value))
                    line += std::to_string(*whole);
            }
            out.push_back(line);
        }
        return out;
    }

    ScopedCatalogue catalogue;
    ScopedScreen phone{540, 960};
    std::vector<Ref<BuildingSlot>> slots;
    Ref<GameObject> tapped;
};

}  // namespace orc::game::testing
