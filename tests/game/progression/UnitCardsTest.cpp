/*
 * Tests the player's collection of unit cards: how types are unlocked and upgraded, how the lists
 * are ordered, and how the collection is saved and read back. A CardsRun takes its collection from
 * the store as it starts, so a test that needs a certain state saves a record first and builds the
 * run afterwards. The checks compare card counts, gold, fired events and the JSON text. Saving is
 * periodic, so a test that reads the store or restarts lets a little over three seconds pass
 * first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/core/EventStream.h"
#include "game/persistence/SaveKey.h"
#include "game/persistence/SavedRecords.h"
#include "tests/game/progression/UnitCardsTestSupport.h"

namespace orc::game {
namespace {

using testing::CardsCatalogue;
using testing::CardsRun;
using testing::ScopedCatalogue;
using Unit = Enums::UnitNames;
using Event = Enums::EventTypes;

// Compared as text, so the order of the keys counts as well as the values. The unlocked list holds
// enum numbers, where 1 is the Swordsman, while the two maps use names.
constexpr const char* kNewGameRecord =
    R"({"unlockedUnits":[1],)"
    R"("unitCards":{"Archer":0,"Swordsman":0,"Crossbowman":0,"Knight":0,"Infantry":0,"Mage":0,"Priest":0},)"
    R"("unitGradeLevels":{"Archer":0,"Swordsman":1,"Crossbowman":0,"Knight":0,"Infantry":0,"Mage":0,"Priest":0}})";

// Counts how often an event fires while it lives.
struct EventCounter {
    // The listener captures this, so a counter has to stay where it was built. connection is
    // declared after count and therefore goes first, which ends the listening before the count is
    // gone. Events fired before the counter exists are not counted.
    explicit EventCounter(Event type) : connection(EventStream::AddListener(type, [this] { ++count; })) {}
    int count = 0;
    ScopedConnection connection;
};

class UnitCardsTest : public ::testing::Test {
protected:
    // A saved collection the next run starts from.
    void Save(const std::string& record) { prefs->SetString(SaveKey::UNIT_MANAGER_DATA, record); }

    // These members outlive any run built inside a test, so a second run in the same test reads
    // what the first one saved.
    ScopedLogCapture log;
    ScopedPreferenceStore prefs;
    ScopedCatalogue catalogue{CardsCatalogue()};
};

TEST_F(UnitCardsTest, ANewGameHasTheSwordsmanUnlockedAndSavesExactlyThat) {
    CardsRun run;
    UnitManager& cards = *run.cards;
    EXPECT_EQ(cards.GetUnlockedUnits(), std::vector<Unit>{Unit::Swordsman});
    EXPECT_EQ(cards.GetCurrentCardLevel(Unit::Swordsman), 1);
    for (const Unit unit : Enums::GetEnumValues<Unit>()) {
        SCOPED_TRACE(Enums::GetEnumName(unit));
        EXPECT_EQ(cards.GetCurrentCards(unit), 0);
        if (unit != Unit::Swordsman) {
            EXPECT_EQ(cards.GetCurrentCardLevel(unit), 0);
            EXPECT_FALSE(cards.IsUnlocked(unit));
        }
    }
    EXPECT_FALSE(cards.CheckIfHasAnyCardToUnlockOrToUpgrade());
    run.driver.Seconds(3.1);  // the periodic save
    EXPECT_EQ(prefs->GetString(SaveKey::UNIT_MANAGER_DATA), kNewGameRecord);
}

TEST_F(UnitCardsTest, EachGradeCostsMoreCardsAndGoldAndShowsAHigherMaxLevel) {
    struct Row {
        int grade;
        int cards;
        int gold;
        int maxLevelAfter;
    };
    // The costs follow from the grade g held before the upgrade: gold is 50 + 100 * g, and cards
    // are 1 at grade 0 and 5 * g after that. The maximum level afterwards is 5 * (g + 1). Grade 10
    // thus costs 50 cards and 1050 gold and gives 55.
    const std::vector<Row> table{{0, 1, 50, 5},    {1, 5, 150, 10},  {2, 10, 250, 15},
                                 {3, 15, 350, 20}, {4, 20, 450, 25}, {10, 50, 1050, 55}};
    for (const Row& row : table) {
        SCOPED_TRACE("grade " + std::to_string(row.grade));
        // The pieces join into one JSON record; for grade 2 it reads
        // {"unlockedUnits":[1,0],"unitCards":{"Archer":10},"unitGradeLevels":{"Archer":2}}. The
        // Archer's enum number is 0.
        Save(R"({"unlockedUnits":[1,0],"unitCards":{"Archer":)" + std::to_string(row.cards) +
             R"(},"unitGradeLevels":{"Archer":)" + std::to_string(row.grade) + "}}");
        CardsRun run;
        UnitManager& cards = *run.cards;
        EXPECT_EQ(cards.GetNextUpgradeCardCost(Unit::Archer), row.cards);
        EXPECT_EQ(cards.GetNextUpgradeCoinCost(Unit::Archer), row.gold);
        EXPECT_EQ(cards.GetUnitCardNextGradeLevel(Unit::Archer), row.grade + 1);
        // Gold and cards match the price exactly, so both must end at 0; a wrong charge on either
        // side would show.
        run.SetGold(row.gold);
        ASSERT_TRUE(cards.UpgradeUnit(Unit::Archer));
        EXPECT_EQ(cards.GetUnitMaxLevel(Unit::Archer), row.maxLevelAfter);
        EXPECT_EQ(cards.GetCurrentCards(Unit::Archer), 0);
        EXPECT_EQ(run.Gold(), 0);
    }
}

TEST_F(UnitCardsTest, ACardAndFiftyGoldUnlockAType) {
    CardsRun run;
    UnitManager& cards = *run.cards;
    EventCounter added(Event::CardAdded);
    EventCounter updated(Event::CardsUpdated);
    cards.AddCards(Unit::Archer, 1);
    EXPECT_EQ(added.count, 1);
    // Gold is not asked for: the mark invites the player to look.
    run.SetGold(0);
    EXPECT_TRUE(cards.CheckIfHasAnyCardToUnlockOrToUpgrade());
    // A type is visible when it is unlocked or has cards: the Swordsman is here without a card,
    // and the Archer while still locked.
    EXPECT_EQ(cards.GetVisibleUnits(), (std::vector<Unit>{Unit::Swordsman, Unit::Archer}));

    run.SetGold(50);
    EXPECT_TRUE(cards.UpgradeUnit(Unit::Archer));
    EXPECT_EQ(cards.GetCurrentCards(Unit::Archer), 0);
    EXPECT_EQ(run.Gold(), 0);
    EXPECT_EQ(cards.GetCurrentCardLevel(Unit::Archer), 1);
    EXPECT_TRUE(cards.IsUnlocked(Unit::Archer));
    EXPECT_EQ(updated.count, 1);
    EXPECT_EQ(cards.GetUnlockedUnits(), (std::vector<Unit>{Unit::Swordsman, Unit::Archer}));
}

// Paying short must not unlock the type for free: nothing at all changes.
TEST_F(UnitCardsTest, AnUpgradeThePlayerCannotPayForChangesNothing) {
    struct Case {
        const char* name;
        int grade;
        int cards;
        int gold;
    };
    // The cases fall short by the smallest step on one side while the other is covered: 49 of 50
    // gold, 0 of 1 card, 9 of 10 cards and 149 of 150 gold.
    const std::vector<Case> cases{{"locked, a card, 49 gold", 0, 1, 49},
                                  {"locked, no card, plenty of gold", 0, 0, 10'000},
                                  {"grade 2, 9 cards, plenty of gold", 2, 9, 10'000},
                                  {"grade 1, 5 cards, 149 gold", 1, 5, 149}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The Archer is listed as unlocked just when it has a grade, so the record does not
        // contradict itself and loads without repair.
        const std::string unlocked = c.grade > 0 ? "[1,0]" : "[1]";
        Save(R"({"unlockedUnits":)" + unlocked + R"(,"unitCards":{"Archer":)" + std::to_string(c.cards) +
             R"(},"unitGradeLevels":{"Archer":)" + std::to_string(c.grade) + "}}");
        CardsRun run;
        UnitManager& cards = *run.cards;
        run.SetGold(c.gold);
        EventCounter updated(Event::CardsUpdated);
        EXPECT_FALSE(cards.CanUpgradeCard(Unit::Archer));
        EXPECT_FALSE(cards.UpgradeUnit(Unit::Archer));
        EXPECT_EQ(cards.IsUnlocked(Unit::Archer), c.grade > 0);
        EXPECT_EQ(cards.GetCurrentCardLevel(Unit::Archer), c.grade);
        EXPECT_EQ(cards.GetCurrentCards(Unit::Archer), c.cards);
        EXPECT_EQ(run.Gold(), c.gold);
        EXPECT_EQ(updated.count, 0);
    }
}

TEST_F(UnitCardsTest, ListsRunFromTheHighestTypeDownAndTheRecordKeepsThatOrder) {
    // The saved list is deliberately out of order. By enum number the Mage is 5, the Knight 3, the
    // Swordsman 1 and the Archer 0, so the lists must run in that order. The Knight is visible
    // through its 2 cards but is not unlocked.
    Save(
        R"({"unlockedUnits":[0,5,1],"unitCards":{"Knight":2},"unitGradeLevels":{"Archer":1,"Swordsman":1,"Mage":1}})");
    CardsRun run;
    UnitManager& cards = *run.cards;
    EXPECT_EQ(cards.GetUnlockedUnits(), (std::vector<Unit>{Unit::Mage, Unit::Swordsman, Unit::Archer}));
    EXPECT_EQ(cards.GetVisibleUnits(),
              (std::vector<Unit>{Unit::Mage, Unit::Knight, Unit::Swordsman, Unit::Archer}));
    std::vector<Unit> shown;
    for (const UnitCard* card : cards.GetCardsForVisibleUnits())
        shown.push_back(card->unitName);
    EXPECT_EQ(shown, cards.GetVisibleUnits());
    // The first 27 characters cover the whole unlocked list and the start of the next key, so
    // nothing can follow the 0 unnoticed.
    EXPECT_EQ(cards.ToRecord().ToJson().substr(0, 27), R"({"unlockedUnits":[5,1,0],"u)");
}

TEST_F(UnitCardsTest, TheCollectionOutlivesARestart) {
    auto run = std::make_unique<CardsRun>();
    run->cards->AddCards(Unit::Priest, 3);
    run->cards->AddCards(Unit::Knight, 1);
    run->SetGold(50);
    ASSERT_TRUE(run->cards->UpgradeUnit(Unit::Knight));
    // The run has to live past a periodic save before it is dropped. The Priest's 3 cards must
    // come back although that type was never unlocked.
    run->driver.Seconds(3.1);
    run.reset();

    run = std::make_unique<CardsRun>();
    EXPECT_EQ(run->cards->GetCurrentCards(Unit::Priest), 3);
    EXPECT_EQ(run->cards->GetCurrentCardLevel(Unit::Knight), 1);
    EXPECT_EQ(run->cards->GetUnlockedUnits(), (std::vector<Unit>{Unit::Knight, Unit::Swordsman}));
}

TEST_F(UnitCardsTest, AnUnreadableRecordStartsFreshAndIsKept) {
    Save("{not json");
    CardsRun run;
    EXPECT_EQ(run.cards->ToRecord().ToJson(), kNewGameRecord);
    // The text that could not be parsed is moved to a backup key unchanged, so starting fresh does
    // not lose it.
    EXPECT_EQ(prefs->GetString(SavedRecords::BackupKeyFor(SaveKey::UNIT_MANAGER_DATA)), "{not json");
    EXPECT_TRUE((*log).Contains("UnitManagerData"));
}

TEST_F(UnitCardsTest, ADamagedEntryIsLeftOutAndTheRestKept) {
    // Three entries are damaged: "x" is no unit number, -4 is no possible card count, and Dragon
    // is no known type. They are dropped one by one, so the Priest's 2 cards survive in the same
    // map as the Mage's bad entry.
    const std::string saved =
        R"({"unlockedUnits":[1,"x",3],"unitCards":{"Mage":-4,"Priest":2,"Dragon":1},"unitGradeLevels":{"Knight":1,"Archer":2}})";
    Save(saved);
    CardsRun run;
    UnitManager& cards = *run.cards;
    EXPECT_EQ(cards.GetCurrentCards(Unit::Priest), 2);
    EXPECT_EQ(cards.GetCurrentCards(Unit::Mage), 0);
    // The Archer's grade proves it was unlocked, though the damaged list lost it.
    EXPECT_EQ(cards.GetUnlockedUnits(), (std::vector<Unit>{Unit::Knight, Unit::Swordsman, Unit::Archer}));
    EXPECT_EQ(cards.GetCurrentCardLevel(Unit::Archer), 2);
    // The backup holds the whole record as it was, including the entries that were read without
    // trouble.
    EXPECT_EQ(prefs->GetString(SavedRecords::BackupKeyFor(SaveKey::UNIT_MANAGER_DATA)), saved);
}

TEST_F(UnitCardsTest, CardsAreOnlyAddedInPositiveAmountsOfKnownTypes) {
    CardsRun run;
    EventCounter added(Event::CardAdded);
    // Negative and zero amounts are ignored altogether: the count does not drop below 0 and no
    // CardAdded event tells listeners of a change.
    run.cards->AddCards(Unit::Mage, -3);
    run.cards->AddCards(Unit::Mage, 0);
    EXPECT_EQ(run.cards->GetCurrentCards(Unit::Mage), 0);
    EXPECT_EQ(added.count, 0);
    // One draw could land in the range by chance, so 200 are taken; a drop gives 1 to 4 cards,
    // both ends included.
    for (int i = 0; i < 200; ++i) {
        const int drop = run.cards->CalculateCardCountForDrop();
        ASSERT_GE(drop, 1);
        ASSERT_LE(drop, 4);
    }
}

}  // namespace
}  // namespace orc::game
