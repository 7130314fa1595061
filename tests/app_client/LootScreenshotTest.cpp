// Chests and the loot popup in the window, on a phone held upright and on a landscape desktop:
// the chests show where they lie, tapping one opens it and the popup fits the screen with its
// pictures painted.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include "app/client/IconPainter.h"
#include "app/headless/AutoplayTaps.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/physics/Plane.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/CombatController.h"
#include "game/battle/ObjectPool.h"
#include "game/core/GlobalControl.h"
#include "game/items/ItemSchema.h"
#include "game/items/LootManager.h"
#include "game/items/PickUpLoot.h"
#include "game/progression/UnitManager.h"
#include "game/ui/LootFlashWindow.h"
#include "game/ui/LootItemUI.h"
#include "tests/support/client/ClientHarness.h"

namespace orc::app::testing {
namespace {

struct ScreenCase {
    int width;
    int height;
};

// Runs once for each window size in the list at the end, so a layout that fits only one
// orientation still fails.
class LootScreenshotTest : public ::testing::TestWithParam<ScreenCase> {};

// The ground point in the middle of the view.
Vec3 ViewCentre(const Camera& camera) {
    // Follows the ray through the middle pixel, (640, 360) on a 1280x720 screen, down to the plane
    // y = 0; along receives the distance to it.
    const Ray ray = camera.ScreenPointToRay(
        Vec2{static_cast<float>(orc::Screen::Width()) / 2, static_cast<float>(orc::Screen::Height()) / 2});
    float along = 0;
    Plane({0, 1, 0}, 0.0f).Raycast(ray, along);
    return ray.GetPoint(along);
}

// Takes one more treasure chest from the pool with each call. The test later reads IsInPool() on
// the same chest to tell whether a tap opened it.
game::PickUpLoot& TakeChest() {
    auto* chest =
        game::GetPooledInstance<game::PickUpLoot>(TemplateRef{game::LootTemplates::kTreasureChest}, false);
    EXPECT_NE(chest, nullptr);
    return *chest;
}

TEST_P(LootScreenshotTest, ChestsShowOnTheFieldAndTheirLootInAPopupThatFits) {
    const ScreenCase screen = GetParam();
    Options options;
    options.window = {screen.width, screen.height};
    std::string why;
    bool noDisplay = false;
    // A run of the program starts with no loot manager; an earlier client of this process ended
    // with its one destroyed.
    game::LootManager::ResetClassStateForTests();
    auto h = ClientHarness::Start(why, noDisplay, options);
    // Asked before the assertion on h, so that a machine without a display skips the case instead
    // of failing it.
    if (noDisplay)
        GTEST_SKIP() << why;
    ASSERT_TRUE(h) << why;
    ASSERT_TRUE(h->SettleInGameScene(true));
    World& world = h->world();
    const Camera* camera = Camera::Main(world);
    ASSERT_NE(camera, nullptr);
    const Vec3 centre = ViewCentre(*camera);

    game::PickUpLoot& items = TakeChest();
    // Three items give the counts expected further down: three in the inventory and three visible
    // rows. The two chests stand 3 units either side of the view's centre, 6 apart, so both are in
    // the picture and a tap on one stays clear of the other.
    items.SpawnChestWithItems(centre + Vec3{-3, 0, 0}, {game::LootManager::GetItemByName("Leather Cap"),
                                                        game::LootManager::GetItemByName("Hunter's Longbow"),
                                                        game::LootManager::GetItemByName("Upgrade Scroll")});
    game::PickUpLoot& cards = TakeChest();
    cards.SpawnChestWithUnitCards(centre + Vec3{3, 0, 0}, {{game::Enums::UnitNames::Archer, 3}});
    h->Frames(10);
    Picture before;
    ASSERT_TRUE(h->Screenshot(h->folder() / "chests.png", before)) << h->client().ScreenshotError();

    // A tap where the chest shows opens it.
    const Vec3 onScreen = camera->WorldToScreenPoint(items.transform().Position() + Vec3{0, 1, 0});
    // The tap aims one unit above the chest's position, at its body rather than at the ground
    // point it stands on.
    world.System<EventSystem>().Tap({onScreen.x, onScreen.y});
    h->Frames(30);
    EXPECT_TRUE(items.IsInPool());
    game::GlobalControl* hub = game::GlobalControl::Instance();
    ASSERT_NE(hub, nullptr);
    // Exactly three, so this also relies on the inventory being empty when the scene starts.
    EXPECT_EQ(hub->GetInventory()->Items().size(), 3u);

    game::LootFlashWindow* popup = game::LootFlashWindow::FindInScene();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsVisible());
    int rows = 0;
    // Null and switched-off entries are passed over, so only rows the player sees are measured.
    // The count after the loop keeps the test from passing with no row checked at all.
    for (const auto& row : popup->Rows()) {
        if (!row || !row->gameObject().ActiveSelf())
            continue;
        ++rows;
        // An empty result means the painter has no picture for that sprite name; the name is
        // printed to show which one.
        EXPECT_TRUE(PaintSprite(row->ItemIcon()->Sprite(), 32).has_value()) << row->ItemIcon()->Sprite();
        EXPECT_TRUE(PaintSprite(row->ItemFrame()->Sprite(), 32).has_value()) << row->ItemFrame()->Sprite();
        // The whole row has to lie inside the screen: at 540x960 its x runs within 0 to 540 and
        // its y within 0 to 960.
        const auto rect = RectTransform::Of(row->gameObject()).ScreenRect();
        ASSERT_TRUE(rect.has_value());
        EXPECT_GE(rect->min.x, 0);
        EXPECT_GE(rect->min.y, 0);
        EXPECT_LE(rect->max.x, static_cast<float>(orc::Screen::Width()));
        EXPECT_LE(rect->max.y, static_cast<float>(orc::Screen::Height()));
    }
    EXPECT_EQ(rows, 3);
    Picture after;
    ASSERT_TRUE(h->Screenshot(h->folder() / "popup.png", after)) << h->client().ScreenshotError();
    // With the variable set, the pictures are also copied out under names such as
    // loot-540x960-chests.png. The folder must already exist, because copy_file creates none and
    // throws when it fails; a repeated run replaces the earlier copies.
    if (const char* keep = std::getenv("ORCWATCH_KEEP_SCREENSHOT_DIR")) {
        const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        for (const char* name : {"chests", "popup"}) {
            std::filesystem::copy_file(h->folder() / (std::string(name) + ".png"),
                                       std::filesystem::path(keep) / ("loot-" + size + "-" + name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
    // Waiting the popup out also separates the two chests: what its rows show after the next tap
    // comes from the cards.
    h->Frames(150);
    EXPECT_FALSE(popup->IsOpen()) << "the popup closes by itself";

    // Read before the tap so that the gain is what gets checked: a start of 2 cards must end at 5,
    // whatever the level begins with.
    const int archerCards = game::UnitManager::Instance()->GetCurrentCards(game::Enums::UnitNames::Archer);
    const Vec3 cardsOnScreen = camera->WorldToScreenPoint(cards.transform().Position() + Vec3{0, 1, 0});
    world.System<EventSystem>().Tap({cardsOnScreen.x, cardsOnScreen.y});
    h->Frames(30);
    EXPECT_TRUE(cards.IsInPool());
    EXPECT_EQ(game::UnitManager::Instance()->GetCurrentCards(game::Enums::UnitNames::Archer),
              archerCards + 3);
    ASSERT_FALSE(popup->Rows().empty());
    EXPECT_EQ(popup->Rows().front()->ItemDesc()->GetText(), "Archer x3");
    EXPECT_TRUE(PaintSprite(popup->Rows().front()->ItemIcon()->Sprite(), 32).has_value());
    EXPECT_FALSE(popup->Rows().front()->ItemFrame()->gameObject().ActiveSelf())
        << "cards have no grade frame";
    // The second row showed an item of the first chest, so it must be switched off now that there
    // is a single entry.
    EXPECT_FALSE(popup->Rows()[1]->gameObject().ActiveSelf());

    // Beside a living orc a tap only shows the guarded label.
    game::CombatController* orc = nullptr;
    // The loop runs to the end without stopping, so the last living fighter that is not a player
    // unit is the one kept.
    for (game::CombatController* fighter : world.FindAll<game::CombatController>()) {
        if (!fighter->IsPlayerUnit() && fighter->IsAlive())
            orc = fighter;
    }
    ASSERT_NE(orc, nullptr);
    game::PickUpLoot& guarded = TakeChest();
    // Offsets of 4 on x and z put the chest about 5.7 units from the orc.
    guarded.SpawnChestWithItems(orc->transform().Position() + Vec3{-4, 0, -4},
                                {game::LootManager::GetItemByName("Leather Cap")});
    // The orc may stand outside the current view, so the camera moves to the chest first. The tap
    // point is worked out only after that, since the earlier projection would no longer match.
    ASSERT_TRUE(AutoplayTaps::CenterCameraOn(world, guarded.transform().Position()));
    h->Frames(5);
    const Vec3 guardedOnScreen = camera->WorldToScreenPoint(guarded.transform().Position() + Vec3{0, 1, 0});
    world.System<EventSystem>().Tap({guardedOnScreen.x, guardedOnScreen.y});
    h->Frames(30);
    // A refused tap leaves the chest on the field, the opposite of the two openings above.
    EXPECT_FALSE(guarded.IsInPool());
    EXPECT_TRUE(guarded.IsGuardedTextShowing());
    Picture label;
    ASSERT_TRUE(h->Screenshot(h->folder() / "guarded.png", label)) << h->client().ScreenshotError();
    if (const char* keep = std::getenv("ORCWATCH_KEEP_SCREENSHOT_DIR")) {
        std::filesystem::copy_file(
            h->folder() / "guarded.png",
            std::filesystem::path(keep) / ("loot-" + std::to_string(screen.width) + "x" +
                                           std::to_string(screen.height) + "-guarded.png"),
            std::filesystem::copy_options::overwrite_existing);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LootScreenshotTest,
                         ::testing::Values(ScreenCase{540, 960}, ScreenCase{1280, 720}),
                         [](const auto& info) {
                             // Names each case by its size, such as LootScreenshotTest's 540x960,
                             // so a failure tells which window it happened in.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace orc::app::testing
