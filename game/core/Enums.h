#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace orc::game {

// One named value of an enumeration.
template <typename T>
struct EnumEntry {
    T value;
    std::string_view name;
};

// Every named value of T in ascending order, with T's own name; specialised in EnumTables.h.
template <typename T>
struct EnumTable;

// The game's shared vocabulary. The integer values are written into saves and the value names are
// used as saved dictionary keys and shown on screen, so neither may change, typos included.
struct Enums {
    enum class BuildingSlotType : std::int32_t { EmptySlot = 0, Gold = 1, Units = 2 };

    enum class BuildingType : std::int32_t {
        Archery = 0,
        Barracks = 1,
        Farm = 2,
        Fletchery = 3,
        Stables = 4,
        InfantryBarracks = 5,
        MageTower = 6,
        Temple = 7,
        Empty = 8
    };

    enum class BuildingUpgradeType : std::int32_t {
        Strength = 0,
        Health = 1,
        SpawnSpeed = 2,
        GoldPerTick = 3,
        GenerateTime = 4
    };

    enum class EnemyType : std::int32_t { PlayerUnit = 0, Mob = 1 };

    enum class EventTypes : std::int32_t {
        UnitStatsChanged = 0,
        CinematicsStarted = 1,
        CinematicsStopped = 2,
        XPAdded = 3,
        UnitLevelledUp = 4,
        SkillPointsModified = 5,
        FakeEvent = 6,
        GoldAdded = 7,
        GoldChanged = 8,
        CrystalsChanged = 9,
        WoodChanged = 10,
        StoneChanged = 11,
        AdBonusChanged = 12,
        ItemEquipped = 13,
        CardsUpdated = 14,
        CardAdded = 15
    };

    enum class LevelDifficulty : std::int32_t { Normal = 0, Epic = 1, Heroic = 2 };

    enum class LootBoxType : std::int32_t { Free = 0, Ads = 1, Premium = 2 };

    enum class ResourceType : std::int32_t { Gold = 0, Wood = 1, Stone = 2, Crystals = 3 };

    enum class UnitNames : std::int32_t {
        Archer = 0,
        Swordsman = 1,
        Crossbowman = 2,
        Knight = 3,
        Infantry = 4,
        Mage = 5,
        Priest = 6
    };

    enum class EnemyUnitNames : std::int32_t {
        OrcArcher = 0,
        OrcHeavyInfantry = 1,
        OrcHeavyInfantryBoss = 2,
        OrcLightCavalry = 3,
        OrcSpearman = 4
    };

    enum class UnitStatTypes : std::int32_t {
        Health = 0,
        Strength = 1,
        AttackSpeed = 2,
        AttackRange = 3,
        AggroRange = 4
    };

    enum class StatModifierTypes : std::int32_t {
        BaseMultiplication = 0,
        BaseAddition = 1,
        Multiplication = 2,
        Addition = 3,
        AdModification = 4
    };

    enum class ItemSlots : std::int32_t {
        Weapon = 0,
        Hands = 1,
        Head = 2,
        Torso = 3,
        Neck = 4,
        Finger = 5,
        Legs = 6,
        Belt = 7
    };

    // Bit flags: a filter is a set of bits and an item passes when its type's bit is in it.
    enum class EquippableItemTypes : std::int32_t { Weapon = 1, Armor = 2, Jewelr = 4 };

    // Bit flags, filtered the same way as EquippableItemTypes.
    enum class FunctionalItemTypes : std::int32_t {
        UpgradeScroll = 1,
        UpgradeModifier = 2,
        UpgradeStone = 4
    };

    enum class UpgradeSlotType : std::int32_t {
        Item = 0,
        UpgradeScroll = 1,
        UpgradeModifier = 2,
        UpgradeStone = 3
    };

    enum class ItemGrade : std::int32_t { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };

    enum class CharacterClass : std::int32_t { Ranged = 0, Melee = 1, Magic = 2 };

    enum class DailyRewardType : std::int32_t {
        Gold = 0,
        PremiumCurrency = 1,
        Item = 2,
        UnitExp = 3,
        UnitCard = 4
    };

    enum class CardRarity : std::int32_t { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };

    enum class CollectionType : std::int32_t { Units = 0, Enemies = 1, Items = 2 };

    enum class TutorialStep : std::int32_t {
        Step1ShowTutorial = 0,
        PreStep2ClickEmptyBuidling = 1,
        Step2ClickEmptyBuidling = 2,
        PresStep3ClickSawmillOrQuarry = 3,
        Step3ClickSawmillOrQuarry = 4,
        PreStep4SelectLevelStage = 5,
        Step4SelectLevelStage = 6,
        Step5TutorialFinished = 7
    };

    // --- Generic operations over any enumeration above -------------------------------------------

    // Every value of T in ascending numeric order.
    template <typename T>
    static constexpr auto GetEnumValues();

    // The value's name as written in saves ("InfantryBarracks"); an unnamed value gives its integer.
    template <typename T>
    static std::string GetEnumName(T element);

    // The value named exactly `name` (case-sensitive), or absent.
    template <typename T>
    static constexpr std::optional<T> TryParseEnum(std::string_view name);

    // The value whose integer is `value`, or absent when T has no such value.
    template <typename T>
    static constexpr std::optional<T> TryFromInt(std::int32_t value);

    // The name with a blank before every upper-case letter, leading blanks removed:
    // "OrcHeavyInfantryBoss" shows as "Orc Heavy Infantry Boss".
    template <typename T>
    static std::string GetPrettyEnumName(T element);

    // The name of T itself ("LevelDifficulty").
    template <typename T>
    static constexpr std::string_view GetEnumTypeName();

    // Binds button i to the value of T whose integer is i. Each button first loses every earlier
    // press handler. A null array does nothing, a null button is skipped. Throws
    // std::invalid_argument when there are more buttons than values; earlier buttons stay bound.
    template <typename T, typename Button>
    static void InitButtonsWithEnumType(const std::vector<Button*>* buttons,
                                        const std::function<void(T)>& buttonAction);
};

// Bit operations for the two flag enumerations, so filters can be combined and tested.
constexpr Enums::EquippableItemTypes operator|(Enums::EquippableItemTypes a, Enums::EquippableItemTypes b) {
    return static_cast<Enums::EquippableItemTypes>(static_cast<std::int32_t>(a) |
                                                   static_cast<std::int32_t>(b));
}
constexpr Enums::EquippableItemTypes operator&(Enums::EquippableItemTypes a, Enums::EquippableItemTypes b) {
    return static_cast<Enums::EquippableItemTypes>(static_cast<std::int32_t>(a) &
                                                   static_cast<std::int32_t>(b));
}
constexpr Enums::FunctionalItemTypes operator|(Enums::FunctionalItemTypes a, Enums::FunctionalItemTypes b) {
    return static_cast<Enums::FunctionalItemTypes>(static_cast<std::int32_t>(a) |
                                                   static_cast<std::int32_t>(b));
}
constexpr Enums::FunctionalItemTypes operator&(Enums::FunctionalItemTypes a, Enums::FunctionalItemTypes b) {
    return static_cast<Enums::FunctionalItemTypes>(static_cast<std::int32_t>(a) &
                                                   static_cast<std::int32_t>(b));
}

// True when `item`'s bit is part of `filter`.
constexpr bool PassesFilter(Enums::EquippableItemTypes filter, Enums::EquippableItemTypes item) {
    return (filter & item) == item && static_cast<std::int32_t>(item) != 0;
}
constexpr bool PassesFilter(Enums::FunctionalItemTypes filter, Enums::FunctionalItemTypes item) {
    return (filter & item) == item && static_cast<std::int32_t>(item) != 0;
}

// A button the enumeration binder can wire: it can drop its press handlers and take a new one.
template <typename Button>
concept PressableButton = requires(Button& b, std::function<void()> handler) {
    b.RemoveAllPressHandlers();
    b.AddPressHandler(std::move(handler));
};

}  // namespace orc::game

#include "game/core/EnumTables.h"

namespace orc::game {

template <typename T>
constexpr auto Enums::GetEnumValues() {
    constexpr auto& entries = EnumTable<T>::Entries;
    std::array<T, entries.size()> values{};
    for (std::size_t i = 0; i < entries.size(); ++i)
        values[i] = entries[i].value;
    return values;
}

template <typename T>
std::string Enums::GetEnumName(T element) {
    for (const auto& entry : EnumTable<T>::Entries) {
        if (entry.value == element)
            return std::string(entry.name);
    }
    return std::to_string(static_cast<std::int32_t>(element));
}

template <typename T>
constexpr std::optional<T> Enums::TryParseEnum(std::string_view name) {
    for (const auto& entry : EnumTable<T>::Entries) {
        if (entry.name == name)
            return entry.value;
    }
    return std::nullopt;
}

template <typename T>
constexpr std::optional<T> Enums::TryFromInt(std::int32_t value) {
    for (const auto& entry : EnumTable<T>::Entries) {
        if (static_cast<std::int32_t>(entry.value) == value)
            return entry.value;
    }
    return std::nullopt;
}

template <typename T>
std::string Enums::GetPrettyEnumName(T element) {
    const std::string name = GetEnumName(element);
    std::string pretty;
    pretty.reserve(name.size() * 2);
    for (char c : name) {
        if (c >= 'A' && c <= 'Z')
            pretty.push_back(' ');
        pretty.push_back(c);
    }
    const auto first = pretty.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : pretty.substr(first);
}

template <typename T>
constexpr std::string_view Enums::GetEnumTypeName() {
    return EnumTable<T>::TypeName;
}

template <typename T, typename Button>
void Enums::InitButtonsWithEnumType(const std::vector<Button*>* buttons,
                                    const std::function<void(T)>& buttonAction) {
    static_assert(std::is_enum_v<T>, "T must be an enumerated type");
    static_assert(PressableButton<Button>, "buttons need RemoveAllPressHandlers() and AddPressHandler()");
    if (buttons == nullptr)
        return;
    for (std::size_t i = 0; i < buttons->size(); ++i) {
        const auto value = TryFromInt<T>(static_cast<std::int32_t>(i));
        if (!value) {
            throw std::invalid_argument(
                "InitButtonsWithEnumType -- There are more buttons to register than types in " +
                std::string(GetEnumTypeName<T>()) + ".");
        }
        Button* button = (*buttons)[i];
        if (button == nullptr)
            continue;
        button->RemoveAllPressHandlers();
        button->AddPressHandler([buttonAction, v = *value] {
            if (buttonAction)
                buttonAction(v);
        });
    }
}

}  // namespace orc::game
