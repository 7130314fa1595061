// Coming back to the game after time away: the real game scene with the shipped data, started
// several times on one store with a clock the test sets.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/PlatformServices.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/buildings/BuildingSlot.h"
#include "game/buildings/NewBuildingSlot.h"
#include "game/core/EventStream.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/GameScenes.h"
#include "game/core/GlobalControl.h"
#include "game/core/Scenes.h"
#include "game/items/ItemSchema.h"
#include "game/items/LootManager.h"
#include "game/persistence/JsonDateTime.h"
#include "game/persistence/PlayerPrefsWrapper.h"
#include "game/progression/UnitXPManager.h"
#include "game/rewards/OfflineRevenueManager.h"
#include "game/ui/ItemTile.h"
#include "game/ui/OfflineRevenueWindow.h"
#include "tests/game/battle/LevelRunSupport.h"
#include "tests/game/core/GameSceneTestSupport.h"

namespace orc::game {
namespace {

using Resource = Enums::ResourceType;
using Type = Enums::BuildingType;
using Unit = Enums::UnitNames;

// The window opens one second after the daily login check, two after the scene starts.
constexpr double kWindowWaitSeconds = 4.0;

// Plays whole sessions of the game one after another on a single store. Constructing a GameRun
// starts the game, destroying it leaves the scene and writes the quit date, and the next GameRun
// works out the revenue from that date and the test's `now`. A test therefore moves `now` between
// runs and ends one run before it starts the next. Two tests skip the time away and hand a
// ready-made OfflineRevenueData to the hub or the window. All times lie on one day at a fixed
// offset of 60 minutes.
DateTime At(int hour, int minute, int second = 0) {
    DateTime::Parts parts;
    parts.year = 2026;
    parts.month = 12;
    parts.day = 26;
    parts.hour = hour;
    parts.minute = minute;
    parts.second = second;
    parts.kind = DateTime::Kind::Local;
    parts.offsetMinutes = 60;
    return *DateTime::FromParts(parts);
}

// One start of the game on level 1: a fresh process's class state, a new world, the game scene.
class GameRun {
public:
    // Class-wide state is reset before anything else, so that what a run knows of the one before
    // comes from the store alone. The preferences must be in place before the scene loads, and the
    // hub is looked up only after a first frame has run.
    GameRun() {
        GlobalControl::ResetClassStateForTests();
        TutorialManager::ResetClassStateForTests();
        PlayerPrefsWrapper::ForgetActiveKeys();
        LootManager::ResetClassStateForTests();
        world.System<MainThreadDispatcher>();
        RegisterGameScenes(world);
        // These keys are written again at every start. Others, such as QuitDate, keep what the
        // last run left.
        PreferenceStore& store = Prefs();
        store.SetString("PlayerPrefsVer", "0.6");
        store.SetInt("FirstLoad", 1);
        store.SetInt("ActiveLevel", 1);
        store.SetInt("CurrentLevel", 0);
        store.SetInt("DifficultyLevel", 0);
        store.SetInt("BetaPanelShown", 1);
        store.SetInt("GameRated", 1);
        world.scenes().LoadScene(Scenes::Game);
        driver.Frames(1);
        hub = world.FindFirst<GlobalControl>(true);
        hub->CurrentLevelController()->SkipIntro();
        // Runs frames until the intro has ended, for ten seconds at most, so a test begins in the
        // running level.
        driver.Until([this] { return !hub->CurrentLevelController()->IsPlayingIntro(); }, 10.0);
    }
    // Shutting the world down leaves the scene, which writes QuitDate with the current `now`. The
    // queue is shared by the whole process, so it is emptied afterwards to keep waiting work out
    // of the next run.
    ~GameRun() {
        world.Shutdown();
        MainThreadQueue::Global().RunPending();
    }

    // Returns null when no slot has this ID or when the slot has no empty place, so callers assert
    // on the result.
    UpgradeableBuilding* Build(int slotID, Type type) const {
        for (BuildingSlot* slot :
             hub->CurrentLevelController()->gameObject().GetComponentsInChildren<BuildingSlot>()) {
            if (slot->SlotID() == slotID) {
                NewBuildingSlot* empty = testing::EmptyPlaceOf(*slot);
                return empty == nullptr ? nullptr : empty->Build(type);
            }
        }
        return nullptr;
    }
    int Amount(Resource type) const { return hub->GetGameResource(type)->GetResourceAmount(); }
    // A snapshot of all four resources, so two moments or two runs can be compared in one step.
    std::map<Resource, int> Wallet() const {
        return {{Resource::Gold, Amount(Resource::Gold)},
                {Resource::Wood, Amount(Resource::Wood)},
                {Resource::Stone, Amount(Resource::Stone)},
                {Resource::Crystals, Amount(Resource::Crystals)}};
    }
    OfflineRevenueWindow* Window() const { return world.FindFirst<OfflineRevenueWindow>(true); }
    // Returns as soon as the window is visible. When a test expects no window, this runs through
    // the full four seconds before it answers false.
    bool WindowComesUp() {
        return driver.Until([this] { return Window() != nullptr && Window()->IsVisible(); },
                            kWindowWaitSeconds);
    }
    // The window keeps tiles from an earlier showing and hides those it does not need, so the
    // hidden ones are filtered out. The order of the window's own list is kept, and tests rely on
    // it to find a tile by index.
    std::vector<ItemTile*> ShownTiles() const {
        std::vector<ItemTile*> shown;
        for (const auto& tile : Window()->ItemsTiles()) {
            if (tile && tile->gameObject().ActiveSelf())
                shown.push_back(tile.Get());
        }
        return shown;
    }

    World world;
    // Built from `world`, so it must be declared after it: members are initialised in the order of
    // their declaration.
    FrameDriver driver{world};
    // Belongs to the world and is not deleted here.
    GlobalControl* hub = nullptr;
};

class OfflineRevenueInGameTest : public ::testing::Test {
protected:
    // The database is shared by the process, so the one already installed is taken out and kept
    // for TearDown.
    void SetUp() override {
        previous_ = GameResourcesDatabase::Uninstall();
        ASSERT_EQ(GameResourcesDatabase::LoadAndInstall(DefaultDataDirectory()), std::nullopt);
        Platform::Install(std::make_unique<testing::RecordingAnalytics>(events));
        // A fixed seed makes the item attempts come out the same in each run of the test.
        RandomSource::Global().Seed(77);
        // The lambda reads `now` at each call, so assigning to `now` is enough to move the game's
        // time.
        DateTime::SetClock([this] { return now; });
    }
    void TearDown() override {
        // The clock function captures this fixture and must not outlive it.
        DateTime::SetClock({});
        RandomSource::Global().Unseed();
        Platform::ResetToOffline();
        PlayerPrefsWrapper::ForgetActiveKeys();
        GameResourcesDatabase::Install(std::move(previous_));
    }

    // A first start that builds an archery range and barracks and leaves at `now`.
    void FirstStartWithTwoBuildings() {
        // The run ends with this function, and its destructor stamps the quit date. `now` must
        // therefore still be the time of leaving when this is called.
        GameRun first;
        ASSERT_NE(first.Build(1, Type::Archery), nullptr);
        ASSERT_NE(first.Build(2, Type::Barracks), nullptr);
        first.driver.Seconds(3.1);
    }

    // Counts only events with exactly one parameter. The value is a variant, so get_if passes over
    // values that are not text.
    int ClickedEvents(const std::string& action) const {
        int count = 0;
        for (const auto& event : events) {
            if (event.name != "button_clicked" || event.parameters.size() != 1)
                continue;
            const auto* clicked = std::get_if<std::string>(&event.parameters.front().second);
            if (clicked != nullptr && *clicked == action)
                ++count;
        }
        return count;
    }

    std::vector<testing::RecordedEvent> events;
    DateTime now = At(9, 0);
    ScopedLogCapture log;
    // Lives as long as the test, so every GameRun in it sees what the runs before have saved.
    ScopedPreferenceStore store;

private:
    std::unique_ptr<GameResourcesDatabase> previous_;
};

TEST_F(OfflineRevenueInGameTest, ComingBackAfterHoursShowsTheRevenueAndCollectingCreditsIt) {
    FirstStartWithTwoBuildings();
    ASSERT_EQ(JsonDateTime::Read(store->GetString("QuitDate")), At(9, 0)) << "leaving the scene writes it";

    now = At(10, 35, 7);  // 95 minutes and 7 seconds later
    // Declared outside the block because the third run is compared with them after the second is
    // gone.
    std::map<Resource, int> afterCollecting;
    std::vector<Uuid> collectedItems;
    int archerXp = 0;
    {
        GameRun second;
        // Taken before the window comes up. Nothing is credited until the button is pressed, so
        // the later sums start from here.
        const std::map<Resource, int> before = second.Wallet();
        const std::size_t itemsBefore = second.hub->GetInventory()->Items().size();
        ASSERT_TRUE(second.WindowComesUp());
        OfflineRevenueWindow& window = *second.Window();
        EXPECT_EQ(second.world.time().timeScale, 0.0f) << "the game clock stands still while it is open";
        EXPECT_EQ(window.TimerTextLabel()->GetText(), "0d 1h 35m 7s");

        ASSERT_TRUE(window.ShownRevenue().has_value());
        // Kept as a copy, because the window gives up its revenue when it closes.
        const OfflineRevenueData revenue = *window.ShownRevenue();
        // Gold, wood and stone, in equal amounts; crystals are never part of it, as the unchanged
        // balance further down confirms.
        ASSERT_EQ(revenue.resourcesEarned.size(), 3u);
        const int each = revenue.resourcesEarned.at(Resource::Gold);
        EXPECT_GT(each, 0);
        EXPECT_EQ(revenue.resourcesEarned.at(Resource::Wood), each);
        EXPECT_EQ(revenue.resourcesEarned.at(Resource::Stone), each);
        // Experience only for the unit types with a building.
        std::vector<Unit> trained;
        // The map runs in key order, so Archer comes before Swordsman whatever was built first.
        for (const auto& [unit, xp] : revenue.unitsXPGained)
            trained.push_back(unit);
        EXPECT_EQ(trained, (std::vector<Unit>{Unit::Archer, Unit::Swordsman}));
        // 95 minutes: three attempts, the first certain.
        EXPECT_GE(revenue.itemsReceived.size(), 1u);
        EXPECT_LE(revenue.itemsReceived.size(), 3u);

        // One tile per resource, per unit type and per item, in that order.
        const std::vector<ItemTile*> tiles = second.ShownTiles();
        ASSERT_EQ(tiles.size(), 3 + trained.size() + revenue.itemsReceived.size());
        // The cast relies on the first three values of the resource enum having the same order as
        // the tiles.
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(tiles[i]->DescText()->GetText(), std::to_string(each));
            EXPECT_EQ(tiles[i]->Icon()->Sprite(),
                      *GameResourcesDatabase::GetResourceIcon(static_cast<Resource>(i)));
        }
        EXPECT_EQ(tiles[3]->Icon()->Sprite(),
                  *GameResourcesDatabase::GetBuildingIconByUnitType(Unit::Archer));
        EXPECT_TRUE(tiles[3]->DescText()->GetText().ends_with(" XP"));
        const ItemInstance& firstItem = revenue.itemsReceived.front();
        // The items start behind three resources and two unit types, so the first one is at index
        // 5.
        ItemTile& itemTile = *tiles[3 + trained.size()];
        EXPECT_EQ(itemTile.DescText()->GetText(), firstItem.itemSchema->name);
        EXPECT_EQ(itemTile.Icon()->Sprite(), firstItem.itemSchema->icon);

        archerXp = second.hub->GetUnitXPManager()->GetCurrentXP(Unit::Archer);
        // The level is needed along with the XP, since the 24 points may carry the archer over a
        // level.
        const int archerLevel = second.hub->GetUnitXPManager()->GetCurrentLevel(Unit::Archer);
        ASSERT_TRUE(window.CollectButton()->Press());
        EXPECT_EQ(second.world.time().timeScale, 1.0f);
        EXPECT_FALSE(window.IsOpen());
        EXPECT_EQ(ClickedEvents("collect_offline_revenue"), 1);
        for (const Resource kind : {Resource::Gold, Resource::Wood, Resource::Stone})
            EXPECT_EQ(second.Amount(kind), before.at(kind) + each) << Enums::GetEnumName(kind);
        EXPECT_EQ(second.Amount(Resource::Crystals), before.at(Resource::Crystals));
        const auto& items = second.hub->GetInventory()->Items();
        ASSERT_EQ(items.size(), itemsBefore + revenue.itemsReceived.size());
        // Items are added at the end in the order of the revenue, and they keep their IDs: the
        // inventory holds the very items the window showed.
        EXPECT_EQ(items.back()->GetItemID(), revenue.itemsReceived.back().GetItemID());
        // Level 1 needs 25; 25 x 0.01 x 95 = 23.75 gives 24 of them.
        EXPECT_EQ(revenue.unitsXPGained.at(Unit::Archer), 24);
        // Each level gained gives back the 25 points it used up. From 10 XP, 24 more make 34:
        // level 2 with 9 XP left, and 9 + 25 is 34 again.
        EXPECT_EQ(second.hub->GetUnitXPManager()->GetCurrentXP(Unit::Archer) +
                      (second.hub->GetUnitXPManager()->GetCurrentLevel(Unit::Archer) - archerLevel) * 25,
                  archerXp + 24);

        // Gone for good: a second press gives nothing more, nor does the start-up queue run again.
        second.driver.Seconds(0.5);
        // Called directly, because the window is closed by now and its button is out of play.
        window.CollectRewards();
        EXPECT_EQ(second.Amount(Resource::Wood), before.at(Resource::Wood) + each);
        EventStream::FireEvent(Enums::EventTypes::CinematicsStopped);
        EXPECT_FALSE(second.WindowComesUp());
        // Each of the two starts logs one check. The third follows the event fired above, and it
        // finds nothing to offer.
        EXPECT_EQ(log->Count(LogLevel::Info, "Start-up action: offline revenue check"), 3);

        second.driver.Seconds(3.1);
        // Taken as the last step before the run ends, so the third run is compared with the state
        // the player left.
        afterCollecting = second.Wallet();
        for (const auto& item : items)
            collectedItems.push_back(item->GetItemID());
        archerXp = second.hub->GetUnitXPManager()->GetCurrentXP(Unit::Archer);
    }
    {
        // Started again at once: what was collected is there, and nothing is paid twice.
        GameRun third;
        // `now` has not moved since the second run ended, so the time away is zero and the wallet
        // must match exactly.
        EXPECT_EQ(third.Wallet(), afterCollecting);
        std::vector<Uuid> items;
        for (const auto& item : third.hub->GetInventory()->Items())
            items.push_back(item->GetItemID());
        EXPECT_EQ(items, collectedItems);
        EXPECT_EQ(third.hub->GetUnitXPManager()->GetCurrentXP(Unit::Archer), archerXp);
        EXPECT_FALSE(third.WindowComesUp());
    }
}

TEST_F(OfflineRevenueInGameTest, AClockSetBackOffersNothing) {
    FirstStartWithTwoBuildings();
    now = At(7, 0);  // two hours before the player left
    GameRun second;
    const std::map<Resource, int> before = second.Wallet();
    EXPECT_FALSE(second.WindowComesUp());
    // The check did run at both starts; it is the negative time away, counted as none, that keeps
    // the window closed.
    EXPECT_EQ(log->Count(LogLevel::Info, "Start-up action: offline revenue check"), 2);
    EXPECT_EQ(second.world.time().timeScale, 1.0f);
    EXPECT_EQ(second.Amount(Resource::Wood), before.at(Resource::Wood));
    EXPECT_EQ(second.Amount(Resource::Stone), before.at(Resource::Stone));
}

// Hands a ready-made revenue straight to the hub and records the order of the credits through the
// game's own change events.
TEST_F(OfflineRevenueInGameTest, CollectingCreditsResourcesThenExperienceThenItems) {
    GameRun run;
    OfflineRevenueData revenue;
    revenue.resourcesEarned = {{Resource::Gold, 10}, {Resource::Wood, 10}, {Resource::Stone, 10}};
    revenue.unitsXPGained = {{Unit::Archer, 5}, {Unit::Knight, 7}};
    const ItemSchema* item = GameResourcesDatabase::GetAllItems().front();
    // Two items of the same kind, told apart by their levels 3 and 4 when their order is checked.
    revenue.itemsReceived = {ItemInstance(item, 3), ItemInstance(item, 4)};

    Inventory& inventory = *run.hub->GetInventory();
    const std::size_t itemsBefore = inventory.Items().size();
    std::vector<std::string> credited;
    std::vector<ScopedConnection> connections;
    for (const Resource kind : {Resource::Gold, Resource::Wood, Resource::Stone}) {
        // `kind` is captured by value because the loop variable is gone when the event fires. The
        // connections are declared after `credited`, so they are cut before the list they write to
        // is destroyed.
        connections.emplace_back(run.hub->GetGameResource(kind)->OnResourceAmountChanged.Connect(
            [&, kind](GameResource&) { credited.push_back(Enums::GetEnumName(kind)); }));
    }
    // Fires once for each of the two unit types. The number of new items is part of the entry, so
    // "0 items" both times proves that the items come last.
    connections.emplace_back(EventStream::AddListener(Enums::EventTypes::XPAdded, [&] {
        credited.push_back("xp with " + std::to_string(inventory.Items().size() - itemsBefore) + " items");
    }));
    run.hub->CollectOfflineRevenue(revenue);
    EXPECT_EQ(credited,
              (std::vector<std::string>{"Gold", "Wood", "Stone", "xp with 0 items", "xp with 0 items"}));
    ASSERT_EQ(inventory.Items().size(), itemsBefore + 2);
    EXPECT_EQ(inventory.Items()[itemsBefore]->lvl, 3);
    EXPECT_EQ(inventory.Items()[itemsBefore + 1]->lvl, 4);
}

TEST_F(OfflineRevenueInGameTest, TilesAreReusedAndThePanelFitsTheirRows) {
    GameRun run;
    OfflineRevenueWindow& window = *run.Window();
    const ItemSchema* item = GameResourcesDatabase::GetAllItems().front();
    OfflineRevenueData many;
    many.resourcesEarned = {{Resource::Gold, 1500}, {Resource::Wood, 1500}, {Resource::Stone, 1500}};
    many.unitsXPGained = {{Unit::Archer, 24}, {Unit::Mage, 7}};
    many.itemsReceived = {ItemInstance(item, 3), ItemInstance(item, 5)};
    // Opens the window without the start-up check. The first argument is the quit time, from which
    // the timer text is worked out.
    window.ShowWindow(now.AddMinutes(-95), many);
    // Three resources, two unit types and two items make seven tiles.
    ASSERT_EQ(run.ShownTiles().size(), 7u);
    EXPECT_EQ(run.ShownTiles()[0]->DescText()->GetText(), "1.5k");
    // Index 4 is the second unit type, behind the three resources and the archer.
    EXPECT_EQ(run.ShownTiles()[4]->DescText()->GetText(), "7 XP");
    const float twoRows =
        RectTransform::Of(window.gameObject().transform().Find("Panel")->gameObject()).SizeDelta().y;
    window.CloseWindow();
    EXPECT_FALSE(window.ShownRevenue().has_value()) << "closing without collecting keeps nothing";

    OfflineRevenueData few;
    few.unitsXPGained = {{Unit::Knight, 12}};
    window.ShowWindow(now.AddMinutes(-25), few);
    // The list still holds all seven tiles although one is shown; the other six are hidden and
    // wait for a larger revenue.
    EXPECT_EQ(window.ItemsTiles().size(), 7u) << "the tiles made before are reused";
    ASSERT_EQ(run.ShownTiles().size(), 1u);
    EXPECT_EQ(run.ShownTiles()[0]->DescText()->GetText(), "12 XP");
    EXPECT_FALSE(run.ShownTiles()[0]->Frame()->gameObject().ActiveSelf()) << "no grade frame for experience";
    const float oneRow =
        RectTransform::Of(window.gameObject().transform().Find("Panel")->gameObject()).SizeDelta().y;
    // Only the relation is checked, not a height in units, so the layout may change as long as
    // fewer rows give a lower panel.
    EXPECT_LT(oneRow, twoRows);
    EXPECT_EQ(window.TimerTextLabel()->GetText(), "0d 0h 25m 0s");
}

TEST_F(OfflineRevenueInGameTest, TheBackKeyCollectsAndAnUnreadableQuitDateIsSetAside) {
    FirstStartWithTwoBuildings();
    now = At(12, 0);
    {
        GameRun second;
        const int woodBefore = second.Amount(Resource::Wood);
        ASSERT_TRUE(second.WindowComesUp());
        const int earned = second.Window()->ShownRevenue()->resourcesEarned.at(Resource::Wood);
        // Unlike CloseWindow, which drops the revenue, this way of closing collects it first.
        second.Window()->ForceCloseWindow();
        EXPECT_EQ(second.Amount(Resource::Wood), woodBefore + earned);
        EXPECT_EQ(second.world.time().timeScale, 1.0f);
    }
    // Must be written after the second run has ended, since leaving the scene stores a quit date
    // of its own and would overwrite this one. The text is valid JSON but not a date.
    store->SetString("QuitDate", "\"yesterday\"");
    now = At(15, 0);
    GameRun third;
    // Without a readable quit date there is no time away to pay for, so nothing is offered. The
    // old text is kept under its own key and one warning is logged.
    EXPECT_FALSE(third.WindowComesUp());
    EXPECT_EQ(store->GetString("QuitDate.unreadable"), "\"yesterday\"");
    EXPECT_EQ(log->Count(LogLevel::Warning, "QuitDate"), 1);
}

}  // namespace
}  // namespace orc::game
