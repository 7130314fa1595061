/*
 * Fixes the integer and the spelling of the values in the game's enumerations, then checks name
 * lookup, display names, flag filters and the binding of buttons to values. One template does the
 * table checks, going from value to integer and name and back again. The button tests use a small
 * fake in place of real interface buttons and record which value each press reports.
 */
#include "game/core/Enums.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace orc::game {
namespace {

// Every value of T keeps its saved integer and its name, and the name reads back as the same value.
template <typename T>
void ExpectNamesRoundTrip(const std::vector<std::pair<int, std::string>>& expected) {
    const auto values = Enums::GetEnumValues<T>();
    // Stops here when the counts differ, because the loop below reads `expected` at the same
    // index. It also catches a value that was added to an enumeration but not to its table.
    ASSERT_EQ(values.size(), expected.size()) << Enums::GetEnumTypeName<T>();
    for (std::size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(expected[i].second);
        // The position in the list must match too, so values that come back in another order fail
        // even if each name and integer is right.
        EXPECT_EQ(static_cast<int>(values[i]), expected[i].first);
        EXPECT_EQ(Enums::GetEnumName(values[i]), expected[i].second);
        EXPECT_EQ(Enums::TryParseEnum<T>(expected[i].second), values[i]);
        EXPECT_EQ(Enums::TryFromInt<T>(expected[i].first), values[i]);
    }
}

// A failure here means that stored data would read back as something else, so new values need
// integers of their own and old ones keep theirs. Names are compared letter for letter, so a
// corrected spelling fails as well.
TEST(EnumsTest, EveryEnumerationHasItsSavedIntegersAndNamesInAscendingOrder) {
    ExpectNamesRoundTrip<Enums::BuildingSlotType>({{0, "EmptySlot"}, {1, "Gold"}, {2, "Units"}});
    ExpectNamesRoundTrip<Enums::BuildingType>({{0, "Archery"},
                                               {1, "Barracks"},
                                               {2, "Farm"},
                                               {3, "Fletchery"},
                                               {4, "Stables"},
                                               {5, "InfantryBarracks"},
                                               {6, "MageTower"},
                                               {7, "Temple"},
                                               {8, "Empty"}});
    ExpectNamesRoundTrip<Enums::BuildingUpgradeType>(
        {{0, "Strength"}, {1, "Health"}, {2, "SpawnSpeed"}, {3, "GoldPerTick"}, {4, "GenerateTime"}});
    ExpectNamesRoundTrip<Enums::EnemyType>({{0, "PlayerUnit"}, {1, "Mob"}});
    ExpectNamesRoundTrip<Enums::EventTypes>({{0, "UnitStatsChanged"},
                                             {1, "CinematicsStarted"},
                                             {2, "CinematicsStopped"},
                                             {3, "XPAdded"},
                                             {4, "UnitLevelledUp"},
                                             {5, "SkillPointsModified"},
                                             {6, "FakeEvent"},
                                             {7, "GoldAdded"},
                                             {8, "GoldChanged"},
                                             {9, "CrystalsChanged"},
                                             {10, "WoodChanged"},
                                             {11, "StoneChanged"},
                                             {12, "AdBonusChanged"},
                                             {13, "ItemEquipped"},
                                             {14, "CardsUpdated"},
                                             {15, "CardAdded"}});
    ExpectNamesRoundTrip<Enums::LevelDifficulty>({{0, "Normal"}, {1, "Epic"}, {2, "Heroic"}});
    ExpectNamesRoundTrip<Enums::LootBoxType>({{0, "Free"}, {1, "Ads"}, {2, "Premium"}});
    ExpectNamesRoundTrip<Enums::ResourceType>({{0, "Gold"}, {1, "Wood"}, {2, "Stone"}, {3, "Crystals"}});
    ExpectNamesRoundTrip<Enums::UnitNames>({{0, "Archer"},
                                            {1, "Swordsman"},
                                            {2, "Crossbowman"},
                                            {3, "Knight"},
                                            {4, "Infantry"},
                                            {5, "Mage"},
                                            {6, "Priest"}});
    ExpectNamesRoundTrip<Enums::EnemyUnitNames>({{0, "OrcArcher"},
                                                 {1, "OrcHeavyInfantry"},
                                                 {2, "OrcHeavyInfantryBoss"},
                                                 {3, "OrcLightCavalry"},
                                                 {4, "OrcSpearman"}});
    // Health is 0 and Strength is 1 here, while `BuildingUpgradeType` has them the other way
    // round, so the integers of the two must not be mixed.
    ExpectNamesRoundTrip<Enums::UnitStatTypes>(
        {{0, "Health"}, {1, "Strength"}, {2, "AttackSpeed"}, {3, "AttackRange"}, {4, "AggroRange"}});
    ExpectNamesRoundTrip<Enums::StatModifierTypes>({{0, "BaseMultiplication"},
                                                    {1, "BaseAddition"},
                                                    {2, "Multiplication"},
                                                    {3, "Addition"},
                                                    {4, "AdModification"}});
    ExpectNamesRoundTrip<Enums::ItemSlots>({{0, "Weapon"},
                                            {1, "Hands"},
                                            {2, "Head"},
                                            {3, "Torso"},
                                            {4, "Neck"},
                                            {5, "Finger"},
                                            {6, "Legs"},
                                            {7, "Belt"}});
    // These values are single bits, 1, 2 and 4, so that several can be joined in one filter. The
    // next value would have to be 8, and no value is named for 0.
    ExpectNamesRoundTrip<Enums::EquippableItemTypes>({{1, "Weapon"}, {2, "Armor"}, {4, "Jewelr"}});
    ExpectNamesRoundTrip<Enums::FunctionalItemTypes>(
        {{1, "UpgradeScroll"}, {2, "UpgradeModifier"}, {4, "UpgradeStone"}});
    // Three names match those of `FunctionalItemTypes`, but these integers simply count up:
    // `UpgradeStone` is 3 here and 4 there. Converting between the two has to go by name and not
    // by integer.
    ExpectNamesRoundTrip<Enums::UpgradeSlotType>(
        {{0, "Item"}, {1, "UpgradeScroll"}, {2, "UpgradeModifier"}, {3, "UpgradeStone"}});
    ExpectNamesRoundTrip<Enums::ItemGrade>({{0, "Common"}, {1, "Rare"}, {2, "Epic"}, {3, "Legendary"}});
    ExpectNamesRoundTrip<Enums::CharacterClass>({{0, "Ranged"}, {1, "Melee"}, {2, "Magic"}});
    ExpectNamesRoundTrip<Enums::DailyRewardType>(
        {{0, "Gold"}, {1, "PremiumCurrency"}, {2, "Item"}, {3, "UnitExp"}, {4, "UnitCard"}});
    ExpectNamesRoundTrip<Enums::CardRarity>({{0, "Common"}, {1, "Rare"}, {2, "Epic"}, {3, "Legendary"}});
    ExpectNamesRoundTrip<Enums::CollectionType>({{0, "Units"}, {1, "Enemies"}, {2, "Items"}});
    ExpectNamesRoundTrip<Enums::TutorialStep>({{0, "Step1ShowTutorial"},
                                               {1, "PreStep2ClickEmptyBuidling"},
                                               {2, "Step2ClickEmptyBuidling"},
                                               {3, "PresStep3ClickSawmillOrQuarry"},
                                               {4, "Step3ClickSawmillOrQuarry"},
                                               {5, "PreStep4SelectLevelStage"},
                                               {6, "Step4SelectLevelStage"},
                                               {7, "Step5TutorialFinished"}});
}

// A failed lookup gives an empty result, not a default value that could pass for a real one.
TEST(EnumsTest, UnknownNamesAndIntegersAreAbsentAndUnnamedValuesPrintTheirInteger) {
    EXPECT_FALSE(Enums::TryParseEnum<Enums::ResourceType>("gold"));  // names are case-sensitive
    EXPECT_FALSE(Enums::TryParseEnum<Enums::ResourceType>(""));
    EXPECT_FALSE(Enums::TryParseEnum<Enums::EquippableItemTypes>("Jewelry"));
    // The difficulties end at 2, so 3 is the first integer past the end.
    EXPECT_FALSE(Enums::TryFromInt<Enums::LevelDifficulty>(3));
    // Zero is what an empty filter would hold, and it does not count as a value.
    EXPECT_FALSE(Enums::TryFromInt<Enums::EquippableItemTypes>(0));
    // The resources run from 0 to 3, so a forced 7 has no name and prints as its digits.
    EXPECT_EQ(Enums::GetEnumName(static_cast<Enums::ResourceType>(7)), "7");
}

// A space goes before every capital except the first letter. Capitals in a row are therefore
// split, as in "X P Added", and a digit stays with the word before it, as in "Step1".
TEST(EnumsTest, PrettyNamesSeparateEveryCapital) {
    struct Case {
        std::string pretty;
        std::string expected;
    };
    const Case cases[] = {
        {Enums::GetPrettyEnumName(Enums::BuildingType::InfantryBarracks), "Infantry Barracks"},
        {Enums::GetPrettyEnumName(Enums::BuildingType::MageTower), "Mage Tower"},
        {Enums::GetPrettyEnumName(Enums::BuildingType::Temple), "Temple"},
        {Enums::GetPrettyEnumName(Enums::EnemyUnitNames::OrcHeavyInfantryBoss), "Orc Heavy Infantry Boss"},
        {Enums::GetPrettyEnumName(Enums::EventTypes::XPAdded), "X P Added"},
        {Enums::GetPrettyEnumName(Enums::TutorialStep::Step1ShowTutorial), "Step1 Show Tutorial"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.pretty, c.expected);
}

TEST(EnumsTest, FlagFiltersPassOnlyTheirBits) {
    using E = Enums::EquippableItemTypes;
    // Weapon is 1 and Jewelr is 4, so the filter holds 5. Armor is 2 and shares no bit with it.
    const E weaponsAndJewels = E::Weapon | E::Jewelr;
    EXPECT_TRUE(PassesFilter(weaponsAndJewels, E::Weapon));
    EXPECT_TRUE(PassesFilter(weaponsAndJewels, E::Jewelr));
    EXPECT_FALSE(PassesFilter(weaponsAndJewels, E::Armor));
    using F = Enums::FunctionalItemTypes;
    // The filter comes first and the item's type second. Scroll and stone make 1 + 4 = 5, which
    // contains the 4 of the stone.
    EXPECT_TRUE(PassesFilter(F::UpgradeScroll | F::UpgradeStone, F::UpgradeStone));
    EXPECT_FALSE(PassesFilter(F::UpgradeScroll, F::UpgradeModifier));
}

// A stand-in for an interface button: a list of press handlers.
struct FakeButton {
    // Handlers are kept in the order they were added, and the list is open to the tests so they
    // can count what is bound.
    std::vector<std::function<void()>> handlers;
    void RemoveAllPressHandlers() { handlers.clear(); }
    void AddPressHandler(std::function<void()> handler) { handlers.push_back(std::move(handler)); }
    // Runs every handler, so one that should have been removed would show itself on a press.
    void Press() {
        for (auto& handler : handlers)
            handler();
    }
};

class InitButtonsTest : public ::testing::Test {
protected:
    FakeButton normal, epic, heroic, extra;
    std::vector<Enums::LevelDifficulty> pressed;
    // The handler writes into the fixture's list through `this`, so the presses of all buttons end
    // up in one sequence.
    std::function<void(Enums::LevelDifficulty)> record = [this](Enums::LevelDifficulty d) {
        pressed.push_back(d);
    };
};

TEST_F(InitButtonsTest, BindsButtonsByPositionReplacingEarlierHandlers) {
    bool oldHandlerRan = false;
    // Bound before the setup call, to prove that the call clears a button before it adds its own
    // handler.
    epic.AddPressHandler([&] { oldHandlerRan = true; });
    // The position picks the value: index 0 is Normal, 1 is Epic and 2 is Heroic.
    const std::vector<FakeButton*> buttons{&normal, &epic, &heroic};
    Enums::InitButtonsWithEnumType(&buttons, record);
    // The presses come in a different order from the binding, so the record can match only if each
    // button reports its own value.
    heroic.Press();
    normal.Press();
    epic.Press();
    EXPECT_FALSE(oldHandlerRan);
    EXPECT_EQ(pressed, (std::vector{Enums::LevelDifficulty::Heroic, Enums::LevelDifficulty::Normal,
                                    Enums::LevelDifficulty::Epic}));
    // A second handler would make one press count twice.
    EXPECT_EQ(epic.handlers.size(), 1u);
}

TEST_F(InitButtonsTest, MoreButtonsThanValuesFailsAfterBindingTheFirstOnes) {
    // Four buttons meet three difficulties, so the last one has no value to stand for.
    const std::vector<FakeButton*> buttons{&normal, &epic, &heroic, &extra};
    // Caught by hand and not with `EXPECT_THROW`, because the message is compared too. It has to
    // name the enumeration.
    try {
        Enums::InitButtonsWithEnumType(&buttons, record);
        FAIL() << "expected std::invalid_argument";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(
            e.what(),
            "InitButtonsWithEnumType -- There are more buttons to register than types in LevelDifficulty.");
    }
    // The call binds as it goes and undoes nothing when it throws: the third button already works,
    // and the fourth is left without a handler.
    heroic.Press();
    EXPECT_EQ(pressed, std::vector{Enums::LevelDifficulty::Heroic});
    EXPECT_TRUE(extra.handlers.empty());
}

TEST_F(InitButtonsTest, FewerButtonsMissingButtonsAndNoArrayAreFine) {
    // A null entry is skipped but still takes up its position, and values without a button are
    // left unbound.
    const std::vector<FakeButton*> two{&normal, nullptr};
    EXPECT_NO_THROW(Enums::InitButtonsWithEnumType(&two, record));
    normal.Press();
    EXPECT_EQ(pressed, std::vector{Enums::LevelDifficulty::Normal});
    // A bare null pointer says nothing about the button type, so both types are spelled out. The
    // extra parentheses keep the comma between them from splitting the macro's argument.
    EXPECT_NO_THROW((Enums::InitButtonsWithEnumType<Enums::LevelDifficulty, FakeButton>(nullptr, record)));
}

}  // namespace
}  // namespace orc::game
