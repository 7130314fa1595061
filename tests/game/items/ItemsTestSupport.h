/*
 * Builds item records for tests and hands them to a catalogue. An equippable or functional schema
 * is filled in by value, then AddItem moves it to the heap and enters it twice: in the owning
 * record list and in the plain pointer list. The pointer returned stays good as long as the
 * catalogue keeps that record, so tests can compare items by address.
 */
#pragma once

#include <memory>
#include <string>

#include "game/core/catalogue/GameCatalogue.h"
#include "game/items/EquippableItemSchema.h"
#include "game/items/FunctionalItemSchema.h"

namespace orc::game::items_test {

using Stat = Enums::UnitStatTypes;
using Grade = Enums::ItemGrade;
using Slot = Enums::ItemSlots;
using Unit = Enums::UnitNames;

inline EquippableItemSchema MakeEquippable(std::string name, Slot slot, float health, float strength = 0.0f,
                                           Grade grade = Grade::Common) {
    EquippableItemSchema::StatMap stats;
    // A stat of zero gets no entry in the map at all, rather than an entry holding 0.
    if (health != 0.0f)
        stats[Stat::Health] = health;
    if (strength != 0.0f)
        stats[Stat::Strength] = strength;
    EquippableItemSchema item(std::move(stats));
    item.name = std::move(name);
    // Read from item.name, because the parameter was moved from on the line above.
    item.icon = "Items/" + item.name;
    item.grade = grade;
    item.slot = slot;
    item.itemType =
        slot == Slot::Weapon ? Enums::EquippableItemTypes::Weapon : Enums::EquippableItemTypes::Armor;
    return item;
}

// Adds an item record to the catalogue and returns it as the catalogue holds it.
template <typename Schema>
const Schema* AddItem(GameCatalogue& catalogue, Schema item) {
    auto owned = std::make_unique<Schema>(std::move(item));
    // Taken before the move below empties `owned`; moving the unique_ptr does not move the record,
    // so the address stays right.
    const Schema* held = owned.get();
    catalogue.items.push_back(held);
    catalogue.itemRecords.push_back(std::move(owned));
    return held;
}

inline const FunctionalItemSchema* AddFunctional(GameCatalogue& catalogue, std::string name,
                                                 Enums::FunctionalItemTypes type,
                                                 Grade grade = Grade::Common) {
    FunctionalItemSchema item;
    item.name = std::move(name);
    item.icon = "Items/Scroll";
    item.grade = grade;
    item.itemType = type;
    return AddItem(catalogue, std::move(item));
}

}  // namespace orc::game::items_test
