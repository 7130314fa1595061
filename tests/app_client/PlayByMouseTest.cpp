// A level played in the window with the mouse, as a person would: every press is an SDL event
// at the point where the thing shows on screen; nothing is called on the game directly. The army's
// quarter of an hour of fighting is left out: the developer panel's win stands in for it.
#include <gtest/gtest.h>

#include <optional>

#include "app/client/DeveloperPanel.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/LevelController.h"
#include "game/buildings/BuildingSlot.h"
#include "game/buildings/NewBuildingSlot.h"
#include "game/buildings/ResourceFacility.h"
#include "game/buildings/UpgradeableBuilding.h"
#include "game/core/GlobalControl.h"
#include "game/persistence/SaveKey.h"
#include "game/ui/BottomBar.h"
#include "game/ui/ButtonWithText.h"
#include "game/ui/VictoryScreen.h"
#include "game/ui/buildings/NewBuildingRow.h"
#include "game/ui/buildings/NewBuildingWindow.h"
#include "game/ui/buildings/UpgradeBuildingPanel.h"
#include "game/ui/buildings/UpgradeBuildingWindow.h"
#include "tests/support/client/ByMouseTest.h"
#include "tests/support/client/SdlPointer.h"

namespace orc::app::testing {
namespace {

using game::Enums;

// At the phone's size only: the level is long, and the windows it passes are tried at both sizes
// by the tests of each window.
class PlayByMouseTest : public ByMouseTest {
protected:
    int Amount(Enums::ResourceType type) {
        return game::GlobalControl::Instance()->GetGameResource(type)->GetResourceAmount();
    }
};

TEST_P(PlayByMouseTest, BuildUpgradeTapTheSawmillAndFinishTheLevel) {
    game::GlobalControl& hub = *game::GlobalControl::Instance();
    game::LevelController& level = *hub.CurrentLevelController();

    // An empty slot opens the build window; its first row builds.
    game::NewBuildingSlot* empty = level.gameObject().GetComponentInChildren<game::NewBuildingSlot>();
    ASSERT_NE(empty, nullptr);
    game::BuildingSlot* slot = empty->transform().Parent()->gameObject().GetComponent<game::BuildingSlot>();
    ASSERT_NE(slot, nullptr);
    ClickAndSettle(OnScreen(empty->gameObject()));
    auto& build = *game::NewBuildingWindow::Instance();
    ASSERT_TRUE(build.IsOpen()) << "a click on the empty slot opens the build window";
    game::NewBuildingRow* row = nullptr;
    for (const auto& r : build.Rows()) {
        if (r.Get() != nullptr && r->gameObject().ActiveInHierarchy() && row == nullptr)
            row = r.Get();
    }
    ASSERT_NE(row, nullptr);
    ClickAndSettle(OnScreen(*row->BuildButton()->GetButton()));
    game::UpgradeableBuilding* building = slot->GetBuilding();
    ASSERT_NE(building, nullptr) << "the row's button builds on the slot";
    EXPECT_EQ(hub.GetBuildingsCount(), 1);
    EXPECT_FALSE(build.IsOpen());

    // The building opens its upgrade window; a Strength level is bought with wood and stone.
    ClickAndSettle(OnScreen(building->gameObject()));
    auto& upgrade = *game::UpgradeBuildingWindow::Instance();
    ASSERT_TRUE(upgrade.IsOpen()) << "a click on the building opens its upgrade window";
    EXPECT_EQ(upgrade.ShownBuilding(), building);
    game::UpgradeBuildingPanel* strength = upgrade.GetPanel(Enums::BuildingUpgradeType::Strength);
    ASSERT_NE(strength, nullptr);
    ClickAndSettle(OnScreen(*strength->BuyUpgradeButton()->GetButton()));
    EXPECT_EQ(building->GetBuildingUpgradeLevel(Enums::BuildingUpgradeType::Strength), 1);
    ClickAndSettle(OnScreen(*upgrade.CloseButton()));
    EXPECT_FALSE(upgrade.IsOpen());

    // The sawmill gives wood for a click (a little more for each unit building standing).
    auto* sawmill = level.gameObject().GetComponentInChildren<game::Sawmill>();
    ASSERT_NE(sawmill, nullptr);
    const int wood = Amount(Enums::ResourceType::Wood);
    Click(OnScreen(sawmill->gameObject()));
    EXPECT_GT(Amount(Enums::ResourceType::Wood), wood);

    // The decisive camp falls (through the panel), the bottom bar offers the finish, its button
    // opens the victory screen, and its "next" ends the level: the next one is unlocked and the
    // stage map's scene loads.
    ClickDeveloperButton("Win current level");
    harness->Frames(28);
    orc::Button* finish = game::BottomBar::Instance()->FinishLevelButton();
    ASSERT_NE(finish, nullptr);
    ASSERT_TRUE(finish->gameObject().ActiveInHierarchy()) << "the finish button shows";
    ClickAndSettle(OnScreen(*finish));
    game::VictoryScreen& victory = *game::VictoryScreen::Instance();
    ASSERT_TRUE(victory.IsVisible());
    Click(OnScreen(*victory.NextLevelButton()));
    EXPECT_EQ(Prefs().GetInt(game::SaveKey::NEXT_LEVEL_TO_BEAT, 0), 1);
    EXPECT_TRUE(harness->RunUntil([] { return !game::GlobalControl::HasInstance(); }, 600))
        << "the game scene gives way to the loading scene";
}

INSTANTIATE_TEST_SUITE_P(Phone, PlayByMouseTest, ::testing::Values(WindowSize{540, 960}), WindowSizeName);

}  // namespace
}  // namespace orc::app::testing
