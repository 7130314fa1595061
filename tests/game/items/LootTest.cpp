// Chests on the battlefield: what a death rolls, where chests land, the guard round them, opening
// them and the popup that lists the loot.
#include <gtest/gtest.h>

#include "engine/nav/NavSceneInput.h"
#include "engine/render/Renderable.h"
#include "game/battle/BattleTemplates.h"
#include "game/battle/CombatController.h"
#include "game/battle/ObjectPool.h"
#include "game/battle/UnitMovementControl.h"
#include "game/core/Randomizer.h"
#include "game/items/GuardedChestTextAnimation.h"
#include "game/items/LootManager.h"
#include "game/items/PickUpEffect.h"
#include "game/items/PickUpLoot.h"
#include "game/progression/UnitManager.h"
#include "game/ui/LootFlashBuilder.h"
#include "game/ui/LootFlashWindow.h"
#include "game/ui/LootItemUI.h"
#include "tests/game/battle/BattleTestSupport.h"
#include "tests/game/core/GameSceneTestSupport.h"
#include "tests/game/items/ItemsTestSupport.h"

namespace orc::game {
namespace {

using namespace items_test;
using Mob = Enums::EnemyUnitNames;

// The catalogue's own records, kept as pointers so that a test can tell by address which item a
// roll, a chest or the inventory holds. The records belong to the catalogue that LootCatalogue
// fills.
struct Offer {
    const ItemSchema* commonCap = nullptr;
    const ItemSchema* commonBow = nullptr;
    const ItemSchema* rareRing = nullptr;
    const ItemSchema* scroll = nullptr;
};

// Extends the battle catalogue with level 1's loot and writes the new records' addresses into
// `offer`. Three items come from the level itself and the scroll only from the Normal difficulty's
// extras, so a test can see that the two lists are joined.
std::unique_ptr<GameCatalogue> LootCatalogue(Offer& offer) {
    auto catalogue = battle_test::BattleCatalogue();
    offer.commonCap = AddItem(*catalogue, MakeEquippable("Leather Cap", Slot::Head, 12.0f));
    offer.commonBow = AddItem(*catalogue, MakeEquippable("Short Bow", Slot::Weapon, 0.0f, 3.0f));
    offer.rareRing =
        AddItem(*catalogue, MakeEquippable("Falcon Ring", Slot::Finger, 8.0f, 2.0f, Grade::Rare));
    offer.scroll = AddFunctional(*catalogue, "Upgrade Scroll", Enums::FunctionalItemTypes::UpgradeScroll);
    AddItem(*catalogue,
            MakeEquippable("Windpiercer", Slot::Weapon, 0.0f, 20.0f, Grade::Legendary));  // not offered
    // Each card is entered by raw pointer in two lists before the last line moves its ownership
    // into the records; after that move `card` is empty and could no longer be read.
    for (const Unit unit : {Unit::Archer, Unit::Infantry}) {
        auto card = std::make_unique<UnitCard>();
        card->unitName = unit;
        card->sprite = "Cards/" + Enums::GetEnumName(unit);
        catalogue->unitCards.push_back(card.get());
        catalogue->levelDataDictionary[1].availableUnitCards.push_back(card.get());
        catalogue->unitCardRecords.push_back(std::move(card));
    }
    LevelData& level = catalogue->levelDataDictionary[1];
    level.availableItems = {offer.commonCap, offer.commonBow, offer.rareRing};
    // Nothing this level offers is Epic, so the second entry is there to show what a start-up
    // chest does when its grade has no item.
    level.startupLoot = {{{10, 0, 12}, Grade::Common}, {{14, 0, 12}, Grade::Epic}};
    level.startupCards = {{{18, 0, 12}, Unit::Infantry, 2}};
    catalogue->levelDifficultyData[1].additionalItems[Enums::LevelDifficulty::Normal] = {offer.scroll};
    return catalogue;
}

// Runs each test on its own catalogue with a fixed random seed and with the static state of the
// loot, popup and unit managers reset, so that no test sees the chests, rows or cards of another.
class LootTest : public testing::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // A fixed seed makes the rolls repeat from run to run; TearDown gives the shared generator
        // back unseeded.
        RandomSource::Global().Seed(21);
        LootManager::ResetClassStateForTests();
        LootFlashWindow::ResetClassStateForTests();
        UnitManager::ResetClassStateForTests();
        BattleTemplates::Register(world.templates());
        WriteRunKeys();
        store->SetInt("BetaPanelShown", 1);
    }
    void TearDown() override {
        GameSceneTest::TearDown();
        RandomSource::Global().Unseed();
    }

    // Level 1 on a walkable 120 x 120 field, with the unit card collection and the loot popup.
    GlobalControl& Start() {
        GlobalControl& hub = LoadGameScene(1, [](GameObject& level, int) {
            GameObject& ground = level.world().CreateObject("Ground", &level.transform());
            ground.transform().SetPosition({60.0f, 0.0f, 60.0f});
            ground.AddComponent<NavGround>(120.0f, 120.0f);
            // The scene may already hold a unit manager, perhaps an inactive one, so one is
            // created only when the search finds none.
            if (level.world().FindFirst<UnitManager>(true) == nullptr)
                level.world().CreateObject("UnitManager", &level.transform()).AddComponent<UnitManager>();
        });
        BuildLootFlashCanvas(world);
        driver.Frames(2);
        return hub;
    }

    std::vector<PickUpLoot*> Chests() const { return world.FindAll<PickUpLoot>(); }

    // Takes a chest from the pool and fills it with exactly the given items, with no roll
    // involved. The default place (30, 0, 30) is the point from which the guard distances in the
    // tests are measured.
    PickUpLoot& ChestWith(std::vector<const ItemSchema*> items, Vec3 at = {30, 0, 30}) {
        auto* chest = GetPooledInstance<PickUpLoot>(TemplateRef{LootTemplates::kTreasureChest}, false);
        EXPECT_NE(chest, nullptr);
        chest->SpawnChestWithItems(at, std::move(items));
        return *chest;
    }

    // Puts a live spearman at a given place to act as a guard.
    CombatController& Orc(Vec3 at) {
        auto* mob = GetPooledInstance<CombatController>(
            TemplateRef{BattleTemplates::MobTemplateName(Mob::OrcSpearman)}, false);
        EXPECT_NE(mob, nullptr);
        mob->InitMob(at, Quat::Identity(), false, 1.0f, 1.0f, Vec3::One(), nullptr, {});
        // The orc is not to take part in the battle, so that it stays at the distance the test
        // chose for it.
        mob->gameObject().GetComponent<UnitMovementControl>()->SetIsActiveInBattle(false);
        return *mob;
    }

    // Reads the popup as one string per visible row, description and icon joined by " | ".
    // Inactive rows are skipped because the window can hold more row objects than the present loot
    // needs.
    std::vector<std::string> ShownRows() const {
        std::vector<std::string> rows;
        const LootFlashWindow* window = LootFlashWindow::FindInScene();
        for (const auto& row : window->Rows()) {
            if (row && row->gameObject().ActiveSelf())
                rows.push_back(row->ItemDesc()->GetText() + " | " + row->ItemIcon()->Sprite());
        }
        return rows;
    }

    // Must stay above `catalogue`: members are initialised in the order they are declared, and the
    // catalogue's initialiser writes into `offer`. The other way round, the default nulls would
    // overwrite the pointers.
    Offer offer;
    battle_test::ScopedCatalogue catalogue{LootCatalogue(offer)};
};

TEST_F(LootTest, TheLevelsOfferIsItsOwnItemsThenTheDifficultysExtras) {
    GlobalControl& hub = Start();
    EXPECT_EQ(
        hub.GetItemsAvailableOnCurrentLevel(),
        (std::vector<const ItemSchema*>{offer.commonCap, offer.commonBow, offer.rareRing, offer.scroll}));
    // One card each for the Archer and the Infantry, as entered for level 1 in LootCatalogue.
    ASSERT_EQ(hub.GetCardsAvailableOnCurrentLevel().size(), 2u);
}

TEST_F(LootTest, AChestListsItsItemsInGradeOrderAndNeverAGradeTheLevelLacks) {
    // The Rare ring stands first on purpose: a Common item in front of it in the result can then
    // only come from sorting by grade, not from the order of the offer.
    const std::vector<const ItemSchema*> levelOffer = {offer.rareRing, offer.commonCap, offer.commonBow};
    int chests = 0;
    int both = 0;
    int commons = 0;
    constexpr int kDeaths = 20000;
    for (int death = 0; death < kDeaths; ++death) {
        const auto items = LootManager::RollItemChest(levelOffer);
        if (items.empty())
            continue;
        ++chests;
        // A roll gives at most one item per grade, and this offer has two grades.
        ASSERT_LE(items.size(), 2u);
        if (items.size() == 2) {
            ++both;
            EXPECT_EQ(items[0]->grade, Grade::Common);
            EXPECT_EQ(items[1], offer.rareRing);
        }
        // With the items in grade order, a Common item is always the first one, so looking at
        // items[0] counts every chest that holds one.
        commons += items[0]->grade == Grade::Common ? 1 : 0;
        EXPECT_NE(items[0]->grade, Grade::Legendary);
    }
    // The Common share is 0.05 of all deaths. Over 20000 deaths the standard deviation is about
    // 0.0015, so the tolerance of 0.006 is nearly four of them wide.
    EXPECT_NEAR(commons / static_cast<double>(kDeaths), 0.05, 0.006);
    EXPECT_GT(both, 0);
    // Every chest counts here, whatever it holds: the 0.05 with a Common item plus about 0.0125
    // that hold the Rare ring alone.
    EXPECT_NEAR(chests / static_cast<double>(kDeaths), 0.0625, 0.007);
}

// A grade the offer lacks draws nothing: the roll then costs exactly the draws of the grades on offer.
TEST_F(LootTest, AGradeTheLevelLacksDrawsNoRandomNumber) {
    // Each seed is used twice: once for the real roll and once to repeat by hand the draws it
    // should have made. If both leave the generator at the same point, no further number was drawn
    // for the grades missing from the offer.
    const std::vector<const ItemSchema*> commonsOnly = {offer.commonCap, offer.commonBow};
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        RandomSource::Global().Seed(seed);
        const auto items = LootManager::RollItemChest(commonsOnly);
        // The next number after the roll serves as a mark of how far the generator has moved.
        const float after = Randomizer::GetRandomNumber(0.0f, 1.0f);

        RandomSource::Global().Seed(seed);
        // The grade's own draw comes first and succeeds when the chance is at least the number
        // drawn.
        const bool common =
            Constants::ITEMS_DROP_CHANCE[Grade::Common] >= Randomizer::GetRandomNumber(0.0f, 1.0f);
        // The keys for choosing among the items are drawn only after the grade has succeeded;
        // drawing them regardless would shift the sequence for most seeds.
        if (common) {
            Randomizer::GetRandomID();  // one key per Common item of the offer
            Randomizer::GetRandomID();
        }
        ASSERT_EQ(items.size(), common ? 1u : 0u) << seed;
        EXPECT_EQ(Randomizer::GetRandomNumber(0.0f, 1.0f), after) << seed;
    }
    // Asking directly for a grade with no item gives null, which callers have to expect.
    EXPECT_EQ(LootManager::GenerateRandomItem(commonsOnly, Grade::Epic), nullptr);
}

TEST_F(LootTest, ADeathPlacesItsChestsWithinFiveUnitsAtTheMobsHeight) {
    // Marks level 1's start-up loot as already handed out, so that the chests found below all come
    // from the death rolls.
    store->SetInt("Level1StartupDone", 1);
    Start();
    LootManager& loot = *LootManager::Instance();
    const Vec3 death{40.0f, 1.5f, 50.0f};
    int rolls = 0;
    // Most deaths drop nothing, so the rolls go on until six chests lie on the field; the cap of
    // 2000 ends the loop should chests never appear. One pass can add two chests, hence "at least
    // six" below.
    while (Chests().size() < 6 && rolls < 2000) {
        loot.SpawnLootChestOnMap(death);
        loot.SpawnLootWitchCardsChestOnMap(death);
        ++rolls;
    }
    ASSERT_GE(Chests().size(), 6u);
    std::vector<Vec3> places;
    bool sawCards = false;
    for (const PickUpLoot* chest : Chests()) {
        const Vec3 at = chest->transform().Position();
        EXPECT_FLOAT_EQ(at.y, death.y);
        // The small allowance covers float rounding for a chest placed right at the edge of the
        // circle.
        EXPECT_LE(Distance(at, death), 5.0f + 1e-4f);
        places.push_back(at);
        // The two sides differ only when exactly one list is empty, so a chest with both kinds and
        // a chest with neither would fail alike.
        EXPECT_NE(chest->Items().empty(), chest->Cards().empty()) << "a chest holds items or cards";
        for (const auto& [unit, count] : chest->Cards()) {
            EXPECT_GE(count, 1);
            EXPECT_LE(count, 4);
            sawCards = true;
        }
        const char* look = chest->Items().empty() ? PickUpLoot::kCardChestLook : PickUpLoot::kItemChestLook;
        EXPECT_EQ(chest->GetComponent<Renderable>()->Look(), look);
    }
    EXPECT_TRUE(sawCards);
    // Two chests from the same death place must not share a spot, which shows that the offset is
    // drawn anew for each.
    EXPECT_GT(Distance(places[0], places[1]), 0.01f);
}

TEST_F(LootTest, StartUpChestsLieExactlyWhereAuthoredAndOnlyOnTheFirstPreparation) {
    GlobalControl& hub = Start();
    std::vector<PickUpLoot*> chests = Chests();
    // The Epic chest has nothing on offer and is not placed.
    ASSERT_EQ(chests.size(), 2u);
    // The order in which the world finds the chests is not relied on; sorting by x puts the item
    // chest at 10 before the card chest at 18.
    std::sort(chests.begin(), chests.end(), [](const PickUpLoot* a, const PickUpLoot* b) {
        return a->transform().Position().x < b->transform().Position().x;
    });
    EXPECT_EQ(chests[0]->transform().Position(), (Vec3{10, 0, 12}));
    ASSERT_EQ(chests[0]->Items().size(), 1u);
    EXPECT_EQ(chests[0]->Items()[0]->grade, Grade::Common);
    EXPECT_EQ(chests[1]->transform().Position(), (Vec3{18, 0, 12}));
    EXPECT_EQ(chests[1]->Cards(), (CardCounts{{Unit::Infantry, 2}}));

    // Starting the level must not lay out the start-up chests a second time.
    hub.CurrentLevelController()->StartLevel();
    EXPECT_EQ(Chests().size(), 2u);
}

// The chest lies at (30, 0, 30) and each orc differs from it along one axis only, so its distance
// is a plain difference: 24, 26 and 23.5 units against the limit of 25.
TEST_F(LootTest, OnlyALivingOrcWithinTwentyFiveUnitsGuardsAChest) {
    Start();
    PickUpLoot& chest = ChestWith({offer.commonCap});
    EXPECT_TRUE(chest.CanPickUpLoot());
    CombatController& near = Orc({30, 0, 54});  // 24 units
    driver.Frames(1);
    EXPECT_FALSE(chest.CanPickUpLoot());
    // Far more damage than the orc has health. The chest is free at once, with no frame in
    // between, so a dead guard does not count even while its object is still there.
    near.ReceiveHit(10000.0f);
    EXPECT_FALSE(near.IsAlive());
    EXPECT_TRUE(chest.CanPickUpLoot());
    Orc({56, 0, 30});  // 26 units
    driver.Frames(1);
    EXPECT_TRUE(chest.CanPickUpLoot());
    // 23.5 units away on the other side; the orc at 26 units is still alive and still does not
    // matter.
    Orc({30, 0, 6.5f});
    driver.Frames(1);
    EXPECT_FALSE(chest.CanPickUpLoot());
}

TEST_F(LootTest, TappingAGuardedChestShowsTheLabelOnceEveryTwoSecondsAndKeepsTheLoot) {
    GlobalControl& hub = Start();
    PickUpLoot& chest = ChestWith({offer.commonCap});
    Orc({32, 0, 32});
    driver.Frames(1);
    GuardedChestTextAnimation& label = *chest.ChestGuardedText();
    EXPECT_FALSE(label.IsShowing());

    // Taps fall at 0, 0.2 and 0.4 s. The label must show at 1.9 s and be gone at 2.1 s; had a
    // later tap started it again, it would have lasted until 2.2 or 2.4 s.
    chest.TryPickupLoot();
    driver.Seconds(0.2);
    // The label rises as it plays, so a height still greater than this after the further taps
    // means that it was not put back to its start.
    const float risen = label.transform().LocalPosition().y;
    chest.TryPickupLoot();
    driver.Seconds(0.2);
    chest.TryPickupLoot();
    EXPECT_TRUE(label.IsShowing());
    EXPECT_TRUE(chest.IsGuardedTextShowing());
    driver.Seconds(0.2);
    EXPECT_GT(label.transform().LocalPosition().y, risen) << "the label was not started again";
    driver.Seconds(1.3);  // 1.9 s after the first tap
    EXPECT_TRUE(label.IsShowing());
    driver.Seconds(0.2);
    EXPECT_FALSE(label.IsShowing());
    EXPECT_FALSE(chest.IsGuardedTextShowing());
    EXPECT_FALSE(chest.IsInPool());
    EXPECT_TRUE(hub.GetInventory()->Items().empty());

    // Once the label has run out, the next tap shows it again.
    chest.TryPickupLoot();
    EXPECT_TRUE(chest.IsGuardedTextShowing());
}

TEST_F(LootTest, OpeningAChestCreditsItsItemsPlaysTheEffectAndListsTheLoot) {
    GlobalControl& hub = Start();
    PickUpLoot& chest = ChestWith({offer.commonCap, offer.scroll});
    chest.OnPointerClick({});
    EXPECT_TRUE(chest.IsInPool());
    // A reference to the live list, so the last check of the test sees whatever a second pick-up
    // would have added.
    const auto& items = hub.GetInventory()->Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->itemSchema, offer.commonCap);
    EXPECT_EQ(items[1]->itemSchema, offer.scroll);
    for (const auto& item : items) {
        // A dropped item gets level 1 or 2 at random, which is why the expected row text below is
        // built from the level found.
        EXPECT_GE(item->lvl, 1);
        EXPECT_LE(item->lvl, 2);
    }
    const std::vector<PickUpEffect*> effects = world.FindAll<PickUpEffect>();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->transform().Position(), (Vec3{30, 0, 30}));
    // An equippable item is listed with its level, a functional one by its name alone.
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{
                               "Leather Cap (+" + std::to_string(items[0]->lvl) + ") | Items/Leather Cap",
                               "Upgrade Scroll | Items/Scroll"}));
    driver.Seconds(1.5);
    EXPECT_TRUE(world.FindAll<PickUpEffect>().empty()) << "the effect went back to its pool";

    // A chest back in its pool gives nothing more.
    chest.TryPickupLoot();
    EXPECT_EQ(items.size(), 2u);
}

TEST_F(LootTest, ASecondChestWithinTwoSecondsReplacesTheListAndRestartsTheTwoSeconds) {
    Start();
    LootFlashWindow& window = *LootFlashWindow::FindInScene();
    // The first list opens at 0 s and would close by itself at 2 s.
    ChestWith({offer.commonCap, offer.rareRing}).TryPickupLoot();
    EXPECT_TRUE(window.IsOpen());
    EXPECT_EQ(ShownRows().size(), 2u);
    driver.Seconds(1.5);

    auto* cards = GetPooledInstance<PickUpLoot>(TemplateRef{LootTemplates::kTreasureChest}, false);
    cards->SpawnChestWithUnitCards({20, 0, 20}, {{Unit::Archer, 3}});
    // Read before the pick-up, so that the test checks the gain of 3 and does not depend on cards
    // already held.
    const int archerCards = UnitManager::Instance()->GetCurrentCards(Unit::Archer);
    cards->TryPickupLoot();
    EXPECT_TRUE(cards->IsInPool());
    EXPECT_EQ(UnitManager::Instance()->GetCurrentCards(Unit::Archer), archerCards + 3);
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"Archer x3 | Cards/Archer"}));
    // Now 1.9 s after the second chest but 3.4 s after the first: the window is open only because
    // the second chest began a new two seconds.
    driver.Seconds(1.9);
    EXPECT_TRUE(window.IsOpen());
    driver.Seconds(0.2);
    EXPECT_FALSE(window.IsOpen());
}

TEST_F(LootTest, ItemsAreFoundByName) {
    EXPECT_EQ(LootManager::GetItemByName("Falcon Ring"), offer.rareRing);
    // The lookup is exact, including upper and lower case, and a name without a match gives null.
    EXPECT_EQ(LootManager::GetItemByName("falcon ring"), nullptr);
    EXPECT_EQ(LootManager::GetItemByName(""), nullptr);
}

}  // namespace
}  // namespace orc::game
