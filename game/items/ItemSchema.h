#pragma once

#include <string>

#include "game/core/Enums.h"

namespace orc::game {

// The authored record of one item kind. Every schema is exactly one of its two kinds
// (EquippableItemSchema or FunctionalItemSchema); test the kind before using kind fields.
struct ItemSchema {
    virtual ~ItemSchema() = default;

    // Display name and identity: saved items find their record again by it, so it is unique.
    std::string name;
    std::string icon;
    std::string description;
    Enums::ItemGrade grade = Enums::ItemGrade::Common;

protected:
    ItemSchema() = default;
    ItemSchema(const ItemSchema&) = default;
    ItemSchema& operator=(const ItemSchema&) = default;
};

}  // namespace orc::game
