// A level played in the window with the mouse, as a person would: every press is an SDL event
// at the point where the thing shows on screen; nothing is called on the game directly. The army's
// quarter of an hour of fighting is left out: the developer panel's win stands in for it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>

#include "app/client/DeveloperPanel.h"
#include "app/headless/AutoplayTaps.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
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
#include "tests/support/client/ClientHarness.h"
#include "tests/support/client/SdlPointer.h"

namespace orc::app::testing {
namespace {

using game::Enums;

class PlayByMouseTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        bool noDisplay = false;
        Options options;
        options.dev = true;
        harness = ClientHarness::Start(why, noDisplay, options);
        if (noDisplay)
            GTEST_SKIP() << why;
        ASSERT_TRUE(harness) << why;
        ASSERT_TRUE(harness->SettleInGameScene(true)) << "the game scene does not settle";
        // The panel stays out of the way until the end.
        harness->client().DevPanel()->SetVisible(false);
        harness->Frames(2);
    }

    // Where a 3D object shows, after panning the camera over it when it lies under the bars or
    // off screen, as a player would.
    Vec2 OnScreen(GameObject& object) {
        const Aabb box = object.GetComponentInChildren<Collider>()->WorldBounds();
        const Vec3 aim{(box.min.x + box.max.x) / 2, box.max.y - (box.max.y - box.min.y) * 0.1f,
                       (box.min.z + box.max.z) / 2};
        Vec3 s = Camera::Main(harness->world())->WorldToScreenPoint(aim);
        const float w = static_cast<float>(orc::Screen::Width()),
                    h = static_cast<float>(orc::Screen::Height());
        if (s.z <= 0 || s.x < w * 0.1f || s.x > w * 0.9f || s.y < h * 0.25f || s.y > h * 0.75f) {
            AutoplayTaps::CenterCameraOn(harness->world(), aim);
            harness->Frames(2);
            s = Camera::Main(harness->world())->WorldToScreenPoint(aim);
        }
        return {s.x, s.y};
    }

    static Vec2 OnScreen(const orc::Button& button) {
        return RectTransform::Of(button.gameObject()).ScreenRect()->Center();
    }

    void Click(Vec2 at) { SdlPointer(*harness).Click(at); }
    // Clicks and waits out the window's fade.
    void ClickAndSettle(Vec2 at) {
        Click(at);
        harness->Frames(40);
    }

    int Amount(Enums::ResourceType type) {
        return game::GlobalControl::Instance()->GetGameResource(type)->GetResourceAmount();
    }

    std::unique_ptr<ClientHarness> harness;
};

TEST_F(PlayByMouseTest, BuildUpgradeTapTheSawmillAndFinishTheLevel) {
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
    DeveloperPanel& panel = *harness->client().DevPanel();
    panel.SetVisible(true);
    harness->Frames(2);
    const std::optional<Vec2> win = DeveloperPanelButton(*harness, "Win current level");
    ASSERT_TRUE(win.has_value());
    Click(*win);
    panel.SetVisible(false);
    harness->Frames(30);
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

}  // namespace
}  // namespace orc::app::testing
