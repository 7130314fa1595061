/*
 * Gives the enumerations nested in Enums a compile-time list of their values and names, which C++
 * of this kind cannot produce by itself. Code that is generic over an enumeration names EnumTable
 * with that type and gets the matching specialisation, with the type's own name in TypeName and
 * one value and text pair per enumerator in Entries. The tables are constant, hold views of string
 * literals and share no state, so there is nothing to set up or release. A specialisation has to
 * be declared before the first use that would instantiate the template for its type.
 */
#pragma once

// Names and values of every enumeration, for the generic operations of Enums.
// Include "game/core/Enums.h" rather than this file.

#include "game/core/Enums.h"

namespace orc::game {

template <>
struct EnumTable<Enums::BuildingSlotType> {
    using E = Enums::BuildingSlotType;
    // Static constexpr members are implicitly inline, so this header can be included in many
    // source files without duplicate definitions.
    static constexpr std::string_view TypeName = "BuildingSlotType";
    // The row count is written by hand and must follow the rows. Too many rows fail to compile,
    // but too few may only leave blank entries at the end. The outer braces belong to std::array
    // and the inner ones to the array it wraps.
    static constexpr std::array<EnumEntry<E>, 3> Entries{{
        {E::EmptySlot, "EmptySlot"},
        {E::Gold, "Gold"},
        {E::Units, "Units"},
    }};
};

template <>
struct EnumTable<Enums::BuildingType> {
    using E = Enums::BuildingType;
    static constexpr std::string_view TypeName = "BuildingType";
    // The text repeats the enumerator letter for letter. The compiler checks only the first half
    // of a row, so a rename has to be made in both.
    static constexpr std::array<EnumEntry<E>, 9> Entries{{
        {E::Archery, "Archery"},
        {E::Barracks, "Barracks"},
        {E::Farm, "Farm"},
        {E::Fletchery, "Fletchery"},
        {E::Stables, "Stables"},
        {E::InfantryBarracks, "InfantryBarracks"},
        {E::MageTower, "MageTower"},
        {E::Temple, "Temple"},
        {E::Empty, "Empty"},
    }};
};

template <>
struct EnumTable<Enums::BuildingUpgradeType> {
    using E = Enums::BuildingUpgradeType;
    static constexpr std::string_view TypeName = "BuildingUpgradeType";
    // Health and Strength are also names in UnitStatTypes, in the other order there, so a name or
    // a row position means something only together with its enumeration.
    static constexpr std::array<EnumEntry<E>, 5> Entries{{
        {E::Strength, "Strength"},
        {E::Health, "Health"},
        {E::SpawnSpeed, "SpawnSpeed"},
        {E::GoldPerTick, "GoldPerTick"},
        {E::GenerateTime, "GenerateTime"},
    }};
};

template <>
struct EnumTable<Enums::EnemyType> {
    using E = Enums::EnemyType;
    static constexpr std::string_view TypeName = "EnemyType";
    // A row carries the enumerator itself; take a number from that value and not from the row's
    // position.
    static constexpr std::array<EnumEntry<E>, 2> Entries{{
        {E::PlayerUnit, "PlayerUnit"},
        {E::Mob, "Mob"},
    }};
};

template <>
struct EnumTable<Enums::EventTypes> {
    using E = Enums::EventTypes;
    static constexpr std::string_view TypeName = "EventTypes";
    // The longest table. Each ResourceType name has a matching "Changed" row here, though in
    // another order: Gold, Crystals, Wood, Stone.
    static constexpr std::array<EnumEntry<E>, 16> Entries{{
        {E::UnitStatsChanged, "UnitStatsChanged"},
        {E::CinematicsStarted, "CinematicsStarted"},
        {E::CinematicsStopped, "CinematicsStopped"},
        {E::XPAdded, "XPAdded"},
        {E::UnitLevelledUp, "UnitLevelledUp"},
        {E::SkillPointsModified, "SkillPointsModified"},
        {E::FakeEvent, "FakeEvent"},
        {E::GoldAdded, "GoldAdded"},
        {E::GoldChanged, "GoldChanged"},
        {E::CrystalsChanged, "CrystalsChanged"},
        {E::WoodChanged, "WoodChanged"},
        {E::StoneChanged, "StoneChanged"},
        {E::AdBonusChanged, "AdBonusChanged"},
        {E::ItemEquipped, "ItemEquipped"},
        {E::CardsUpdated, "CardsUpdated"},
        {E::CardAdded, "CardAdded"},
    }};
};

template <>
struct EnumTable<Enums::LevelDifficulty> {
    using E = Enums::LevelDifficulty;
    static constexpr std::string_view TypeName = "LevelDifficulty";
    // Epic is the second row here but the third in ItemGrade and CardRarity, so positions do not
    // carry over between tables.
    static constexpr std::array<EnumEntry<E>, 3> Entries{{
        {E::Normal, "Normal"},
        {E::Epic, "Epic"},
        {E::Heroic, "Heroic"},
    }};
};

template <>
struct EnumTable<Enums::LootBoxType> {
    using E = Enums::LootBoxType;
    static constexpr std::string_view TypeName = "LootBoxType";
    // The alias E is local to each specialisation, which lets every table use the same short row
    // form for its own type.
    static constexpr std::array<EnumEntry<E>, 3> Entries{{
        {E::Free, "Free"},
        {E::Ads, "Ads"},
        {E::Premium, "Premium"},
    }};
};

template <>
struct EnumTable<Enums::ResourceType> {
    using E = Enums::ResourceType;
    static constexpr std::string_view TypeName = "ResourceType";
    // Gold is also a name in BuildingSlotType and DailyRewardType; the text alone does not tell
    // which enumeration it came from.
    static constexpr std::array<EnumEntry<E>, 4> Entries{{
        {E::Gold, "Gold"},
        {E::Wood, "Wood"},
        {E::Stone, "Stone"},
        {E::Crystals, "Crystals"},
    }};
};

template <>
struct EnumTable<Enums::UnitNames> {
    using E = Enums::UnitNames;
    static constexpr std::string_view TypeName = "UnitNames";
    // These names share no text with EnemyUnitNames, so a unit name belongs to just one of the two
    // tables.
    static constexpr std::array<EnumEntry<E>, 7> Entries{{
        {E::Archer, "Archer"},
        {E::Swordsman, "Swordsman"},
        {E::Crossbowman, "Crossbowman"},
        {E::Knight, "Knight"},
        {E::Infantry, "Infantry"},
        {E::Mage, "Mage"},
        {E::Priest, "Priest"},
    }};
};

template <>
struct EnumTable<Enums::EnemyUnitNames> {
    using E = Enums::EnemyUnitNames;
    static constexpr std::string_view TypeName = "EnemyUnitNames";
    // One name here is the start of another: OrcHeavyInfantry and OrcHeavyInfantryBoss. Only a
    // comparison of the whole text tells them apart.
    static constexpr std::array<EnumEntry<E>, 5> Entries{{
        {E::OrcArcher, "OrcArcher"},
        {E::OrcHeavyInfantry, "OrcHeavyInfantry"},
        {E::OrcHeavyInfantryBoss, "OrcHeavyInfantryBoss"},
        {E::OrcLightCavalry, "OrcLightCavalry"},
        {E::OrcSpearman, "OrcSpearman"},
    }};
};

template <>
struct EnumTable<Enums::UnitStatTypes> {
    using E = Enums::UnitStatTypes;
    static constexpr std::string_view TypeName = "UnitStatTypes";
    // Adding a stat takes a new enumerator, a row here and a higher count; an enumerator without a
    // row is unknown to whatever reads this table.
    static constexpr std::array<EnumEntry<E>, 5> Entries{{
        {E::Health, "Health"},
        {E::Strength, "Strength"},
        {E::AttackSpeed, "AttackSpeed"},
        {E::AttackRange, "AttackRange"},
        {E::AggroRange, "AggroRange"},
    }};
};

template <>
struct EnumTable<Enums::StatModifierTypes> {
    using E = Enums::StatModifierTypes;
    static constexpr std::string_view TypeName = "StatModifierTypes";
    // Multiplication and Addition are also the endings of the two Base names, so matching by a
    // part of the text would confuse them.
    static constexpr std::array<EnumEntry<E>, 5> Entries{{
        {E::BaseMultiplication, "BaseMultiplication"},
        {E::BaseAddition, "BaseAddition"},
        {E::Multiplication, "Multiplication"},
        {E::Addition, "Addition"},
        {E::AdModification, "AdModification"},
    }};
};

template <>
struct EnumTable<Enums::ItemSlots> {
    using E = Enums::ItemSlots;
    static constexpr std::string_view TypeName = "ItemSlots";
    // Weapon is a name in EquippableItemTypes too, but the two enumerators have different types
    // and cannot be mixed up in a row.
    static constexpr std::array<EnumEntry<E>, 8> Entries{{
        {E::Weapon, "Weapon"},
        {E::Hands, "Hands"},
        {E::Head, "Head"},
        {E::Torso, "Torso"},
        {E::Neck, "Neck"},
        {E::Finger, "Finger"},
        {E::Legs, "Legs"},
        {E::Belt, "Belt"},
    }};
};

template <>
struct EnumTable<Enums::EquippableItemTypes> {
    using E = Enums::EquippableItemTypes;
    static constexpr std::string_view TypeName = "EquippableItemTypes";
    static constexpr std::array<EnumEntry<E>, 3> Entries{{
        {E::Weapon, "Weapon"},
        {E::Armor, "Armor"},
        {E::Jewelr, "Jewelr"},
    }};
};

template <>
struct EnumTable<Enums::FunctionalItemTypes> {
    using E = Enums::FunctionalItemTypes;
    static constexpr std::string_view TypeName = "FunctionalItemTypes";
    // The same three names follow Item in UpgradeSlotType, in the same order. The two enumerations
    // are still separate types, and nothing here keeps them in step.
    static constexpr std::array<EnumEntry<E>, 3> Entries{{
        {E::UpgradeScroll, "UpgradeScroll"},
        {E::UpgradeModifier, "UpgradeModifier"},
        {E::UpgradeStone, "UpgradeStone"},
    }};
};

template <>
struct EnumTable<Enums::UpgradeSlotType> {
    using E = Enums::UpgradeSlotType;
    static constexpr std::string_view TypeName = "UpgradeSlotType";
    // Item comes first, so the rows shared with FunctionalItemTypes sit one position later than
    // they do there.
    static constexpr std::array<EnumEntry<E>, 4> Entries{{
        {E::Item, "Item"},
        {E::UpgradeScroll, "UpgradeScroll"},
        {E::UpgradeModifier, "UpgradeModifier"},
        {E::UpgradeStone, "UpgradeStone"},
    }};
};

template <>
struct EnumTable<Enums::ItemGrade> {
    using E = Enums::ItemGrade;
    static constexpr std::string_view TypeName = "ItemGrade";
    // CardRarity lists the same four names in the same order. They stay two tables because each is
    // found by its enumeration type, and a change to one does not reach the other.
    static constexpr std::array<EnumEntry<E>, 4> Entries{{
        {E::Common, "Common"},
        {E::Rare, "Rare"},
        {E::Epic, "Epic"},
        {E::Legendary, "Legendary"},
    }};
};

template <>
struct EnumTable<Enums::CharacterClass> {
    using E = Enums::CharacterClass;
    static constexpr std::string_view TypeName = "CharacterClass";
    static constexpr std::array<EnumEntry<E>, 3> Entries{{
        {E::Ranged, "Ranged"},
        {E::Melee, "Melee"},
        {E::Magic, "Magic"},
    }};
};

template <>
struct EnumTable<Enums::DailyRewardType> {
    using E = Enums::DailyRewardType;
    static constexpr std::string_view TypeName = "DailyRewardType";
    // Item is also a name in UpgradeSlotType, and Gold in ResourceType; the rows here belong to
    // this enumeration alone.
    static constexpr std::array<EnumEntry<E>, 5> Entries{{
        {E::Gold, "Gold"},
        {E::PremiumCurrency, "PremiumCurrency"},
        {E::Item, "Item"},
        {E::UnitExp, "UnitExp"},
        {E::UnitCard, "UnitCard"},
    }};
};

template <>
struct EnumTable<Enums::CardRarity> {
    using E = Enums::CardRarity;
    static constexpr std::string_view TypeName = "CardRarity";
    static constexpr std::array<EnumEntry<E>, 4> Entries{{
        {E::Common, "Common"},
        {E::Rare, "Rare"},
        {E::Epic, "Epic"},
        {E::Legendary, "Legendary"},
    }};
};

template <>
struct EnumTable<Enums::CollectionType> {
    using E = Enums::CollectionType;
    static constexpr std::string_view TypeName = "CollectionType";
    // Units is also a name in BuildingSlotType, where it is the last row and not the first.
    static constexpr std::array<EnumEntry<E>, 3> Entries{{
        {E::Units, "Units"},
        {E::Enemies, "Enemies"},
        {E::Items, "Items"},
    }};
};

template <>
struct EnumTable<Enums::TutorialStep> {
    using E = Enums::TutorialStep;
    static constexpr std::string_view TypeName = "TutorialStep";
    // Rows follow the order of the steps, with the preparing row of steps 2, 3 and 4 directly
    // before the step itself; steps 1 and 5 have none. The texts are exact copies of the
    // identifiers, so compare them as they are spelled here.
    static constexpr std::array<EnumEntry<E>, 8> Entries{{
        {E::Step1ShowTutorial, "Step1ShowTutorial"},
        {E::PreStep2ClickEmptyBuidling, "PreStep2ClickEmptyBuidling"},
        {E::Step2ClickEmptyBuidling, "Step2ClickEmptyBuidling"},
        {E::PresStep3ClickSawmillOrQuarry, "PresStep3ClickSawmillOrQuarry"},
        {E::Step3ClickSawmillOrQuarry, "Step3ClickSawmillOrQuarry"},
        {E::PreStep4SelectLevelStage, "PreStep4SelectLevelStage"},
        {E::Step4SelectLevelStage, "Step4SelectLevelStage"},
        {E::Step5TutorialFinished, "Step5TutorialFinished"},
    }};
};

}  // namespace orc::game
