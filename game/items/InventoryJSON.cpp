/*
 * Turns an inventory into its saved JSON text and builds one back from it. Reading parses the
 * text, checks the two top-level containers, then lets InventoryRecordReader fill the items first
 * and the equipment second, since worn entries are resolved by identifier against the items
 * already read. Faults in single entries are collected as problems while the rest is still read.
 * Items the catalogue does not know are set aside as raw JSON, together with the slots that wore
 * them, and writing merges both back into the record.
 */
#include "game/items/InventoryJSON.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

#include "engine/base/Log.h"
#include "game/buildings/JsonWholeNumber.h"
#include "game/core/Constants.h"
#include "game/core/Randomizer.h"
#include "game/items/EquippableItemSchema.h"
#include "game/items/ItemSchema.h"

namespace orc::game {

namespace {

using Json = SavedJson;

// Null catalogue entries are skipped, and the first schema with the name wins.
const ItemSchema* FindSchema(const std::vector<const ItemSchema*>& allItems, const std::string& name) {
    for (const ItemSchema* schema : allItems) {
        if (schema != nullptr && schema->name == name)
            return schema;
    }
    return nullptr;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// One saved item entry as read: the name and identifier it gives, and the level it may keep.
struct ReadEntry {
    std::string name;
    // Absent when the entry has no itemID text or the text does not parse as an identifier.
    std::optional<Uuid> id;
    int level = 1;
};

// Reads what an item entry holds; absent (with the problem) when it names no item at all.
std::optional<ReadEntry> ReadItemEntry(const Json& entry, const std::string& where,
                                       std::vector<std::string>& problems) {
    if (!entry.is_object()) {
        problems.push_back(where + " is " + std::string(entry.type_name()) + ", not an item");
        return std::nullopt;
    }
    // The name is the one member an entry cannot do without, as nothing else ties it to a schema.
    // A bad identifier or level is reported and replaced instead.
    const Json* name = FindSavedMember(entry, "itemSchemaName");
    if (name == nullptr || !name->is_string()) {
        problems.push_back(where + " has no itemSchemaName text");
        return std::nullopt;
    }
    ReadEntry read;
    read.name = name->get<std::string>();
    const Json* id = FindSavedMember(entry, "itemID");
    if (id != nullptr && id->is_string())
        read.id = Uuid::Parse(id->get<std::string>());
    if (!read.id) {
        problems.push_back(where + " (" + Quoted(read.name) + ") has the itemID " +
                           (id != nullptr ? id->dump() : std::string("null")) +
                           ", not an identifier; it was given a new one");
    }
    const Json* level = FindSavedMember(entry, "level");
    // A missing level and one that is not a whole number take the same path and leave the default
    // of 1.
    const auto number = level != nullptr ? ReadWholeNumber(*level) : std::nullopt;
    if (!number) {
        problems.push_back(where + " (" + Quoted(read.name) + ") has the level " +
                           (level != nullptr ? level->dump() : std::string("null")) + "; it is level 1");
    } else if (*number < 1 || *number > Constants::MAX_ITEM_LEVEL) {
        // A saved level of 0 becomes 1, and one above MAX_ITEM_LEVEL becomes MAX_ITEM_LEVEL.
        read.level = std::clamp(*number, 1, Constants::MAX_ITEM_LEVEL);
        problems.push_back(where + " (" + Quoted(read.name) + ") has the level " + std::to_string(*number) +
                           "; it is level " + std::to_string(read.level));
    } else {
        read.level = *number;
    }
    return read;
}

}  // namespace

// Fills an inventory from a saved record, collecting what was wrong with it.
class InventoryRecordReader {
public:
    // Keeps references to both arguments, so the catalogue list and the result must outlive the
    // reader. ReadItems has to run before ReadEquipment, which relies on the owned items and the
    // held-back identifiers it gathers.
    InventoryRecordReader(const std::vector<const ItemSchema*>& allItems, InventoryRead& into)
        : _allItems(allItems), _inventory(into.inventory) {}

    void ReadItems(const Json& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& entry = list[i];
            // The index is the position in the saved list, counting skipped entries too, so a
            // message points at the right place in the record.
            const std::string where = "itemsJSON[" + std::to_string(i) + "]";
            auto read = ReadItemEntry(entry, where, _problems);
            if (!read)
                continue;
            const ItemSchema* schema = FindSchema(_allItems, read->name);
            if (schema == nullptr) {
                // An unknown name is not itself added to the problems; WarnAboutHeldBackItems
                // reports it separately.
                HoldBack(entry, *read);
                continue;
            }
            // Equipment entries are matched by identifier, so an item given a new one here comes
            // back unworn.
            const Uuid id = read->id ? *read->id : Randomizer::NewUuid();
            _inventory.AddItem(ItemInstance(id, schema, read->level));
        }
    }

    void ReadEquipment(const Json& units) {
        // Built separately, then swapped in whole, so that the record's unit order replaces the
        // enumeration order set by the constructor.
        Inventory::EquipmentMap equipment;
        for (const auto& [unitName, slots] : units.items()) {
            const auto unit = Enums::TryParseEnum<Enums::UnitNames>(unitName);
            if (!unit) {
                _problems.push_back("equippedItemsJSON has the unknown unit type " + Quoted(unitName));
                continue;
            }
            // If two names parse to the same unit type, the first one wins and the later one is
            // passed over silently.
            if (std::any_of(equipment.begin(), equipment.end(),
                            [&](const auto& e) { return e.first == *unit; }))
                continue;
            equipment.emplace_back(*unit, ReadSlots(*unit, slots));
        }
        // Unit types the record lacks follow those it has: a record with only "Archer" puts Archer
        // first and the others after it in enumeration order.
        for (const auto unit : Enums::GetEnumValues<Enums::UnitNames>()) {
            if (std::none_of(equipment.begin(), equipment.end(),
                             [&](const auto& e) { return e.first == unit; }))
                equipment.emplace_back(unit, CompleteSlots({}));
        }
        _inventory._equippedItems = std::move(equipment);
    }

    void WarnAboutHeldBackItems() const {
        // Three held-back items of one name give a single warning with "(3 of them)".
        for (const auto& [name, count] : _heldBackNames) {
            Log::Warning("The saved item " + Quoted(name) +
                         (count > 1 ? " (" + std::to_string(count) + " of them)" : std::string()) +
                         " is not in the item catalogue; it stays in the save but is left out of the game");
        }
    }

    const std::vector<std::string>& Problems() const { return _problems; }

private:
    void HoldBack(const Json& entry, const ReadEntry& read) {
        // The raw entry is kept rather than the parsed values, so a level out of range or an
        // unfamiliar member is written back as it was.
        _inventory._heldBack.items.push_back(entry);
        // Without a readable identifier no equipment entry can be linked to this item, so there is
        // nothing to remember for ReadWornItem.
        if (read.id)
            _heldBackIds.insert(read.id->ToString());
        ++_heldBackNames[read.name];
    }

    Inventory::SlotMap ReadSlots(Enums::UnitNames unit, const Json& slots) {
        Inventory::SlotMap map;
        const std::string unitName = Enums::GetEnumName(unit);
        if (!slots.is_object()) {
            // Null counts as "no slots" and passes without a report; any other type that is not an
            // object is a problem.
            if (!slots.is_null())
                _problems.push_back("equippedItemsJSON." + unitName + " is " +
                                    std::string(slots.type_name()) + ", not a set of slots");
            return CompleteSlots({});
        }
        for (const auto& [slotName, entry] : slots.items()) {
            const auto slot = Enums::TryParseEnum<Enums::ItemSlots>(slotName);
            const std::string where = "equippedItemsJSON." + unitName + "." + slotName;
            if (!slot) {
                _problems.push_back(where + " is no equipment slot");
                continue;
            }
            if (std::any_of(map.begin(), map.end(), [&](const auto& e) { return e.first == *slot; }))
                continue;
            // A slot whose item is refused is still entered, as null, which keeps its place in the
            // record's order.
            map.emplace_back(*slot, entry.is_null() ? nullptr : ReadWornItem(unit, *slot, entry, where));
        }
        return CompleteSlots(std::move(map));
    }

    ItemInstance* ReadWornItem(Enums::UnitNames unit, Enums::ItemSlots slot, const Json& entry,
                               const std::string& where) {
        // An entry that is not an object, or has no usable itemID, ends up without a `uuid` and is
        // reported below as not among the saved items.
        const Json* id = entry.is_object() ? FindSavedMember(entry, "itemID") : nullptr;
        const auto uuid =
            id != nullptr && id->is_string() ? Uuid::Parse(id->get<std::string>()) : std::nullopt;
        // Checked before the owned items: a held-back item was never added to the inventory, so
        // the lookup below would report its entry as a problem and lose it. The game sees an empty
        // slot while the raw entry waits for the next save.
        if (uuid && _heldBackIds.contains(uuid->ToString())) {
            _inventory._heldBack.slots.push_back({unit, slot, entry});
            return nullptr;
        }
        ItemInstance* owned = uuid ? _inventory.FindOwned(*uuid) : nullptr;
        if (owned == nullptr) {
            _problems.push_back(where + " wears " + entry.dump() +
                                ", which is not among the saved items; the slot is empty");
            return nullptr;
        }
        const EquippableItemSchema* schema = owned->Equippable();
        // Equippable() is null for an item that cannot be worn. `itemSchema` can be used in the
        // message without a check because ReadItems adds only items with a schema.
        if (schema == nullptr || schema->slot != slot) {
            _problems.push_back(where + " wears " + Quoted(owned->itemSchema->name) +
                                ", which does not go in that slot; the slot is empty");
            return nullptr;
        }
        // Points at the heap instance held by the item list, so it stays valid when the inventory
        // is moved out with the result. Several unit types may wear the same instance.
        return owned;
    }

    // Slots the record lacks are empty, after the ones it has.
    static Inventory::SlotMap CompleteSlots(Inventory::SlotMap map) {
        for (const auto slot : Enums::GetEnumValues<Enums::ItemSlots>()) {
            if (std::none_of(map.begin(), map.end(), [&](const auto& e) { return e.first == slot; }))
                map.emplace_back(slot, nullptr);
        }
        return map;
    }

    const std::vector<const ItemSchema*>& _allItems;
    Inventory& _inventory;
    std::vector<std::string> _problems;
    // Identifiers, as text, of the held-back items; they decide whether a worn entry is kept or
    // reported.
    std::set<std::string> _heldBackIds;
    // How many items were held back under each name. The map is sorted, so the warnings come in
    // name order.
    std::map<std::string, int> _heldBackNames;
};

namespace {

// Finds the raw entry to write for a slot that is empty in the game; null means the slot really is
// empty. The result points into the inventory and is not a copy.
const Json* HeldBackSlot(const Inventory& inventory, Enums::UnitNames unit, Enums::ItemSlots slot) {
    for (const auto& held : inventory.HeldBack().slots) {
        if (held.unit == unit && held.slot == slot)
            return &held.entry;
    }
    return nullptr;
}

}  // namespace

ItemJSON::ItemJSON(const ItemInstance& item)
    : itemSchemaName(item.itemSchema != nullptr ? item.itemSchema->name : std::string()),
      level(item.lvl),
      itemID(item.GetItemID().ToString()) {}

// AppendTo writes the same members by hand, so a change to names or order here has to be made
// there as well.
SavedJson ItemJSON::ToJson() const {
    Json entry = Json::object();
    entry["itemSchemaName"] = itemSchemaName;
    entry["level"] = level;
    entry["itemID"] = itemID;
    return entry;
}

void ItemJSON::AppendTo(std::string& out, const ItemInstance& item) {
    using namespace std::string_view_literals;  // lengths known when compiled: no strlen per item
    out += "{\"itemSchemaName\":"sv;
    AppendJsonString(
        out, item.itemSchema != nullptr ? std::string_view(item.itemSchema->name) : std::string_view());
    out += ",\"level\":"sv;
    // The longest 32-bit number, -2147483648, takes 11 characters. `to_chars` adds no terminator;
    // its returned end pointer tells `append` where to stop.
    char level[16];
    out.append(level, std::to_chars(level, level + sizeof level, item.lvl).ptr);
    out += ",\"itemID\":\""sv;
    // Goes between the quotes unescaped, as an identifier's text has no characters that JSON
    // escapes. The name can hold anything and so goes through AppendJsonString.
    item.GetItemID().AppendTo(out);
    out += "\"}"sv;
}

// Written straight as text: the periodic save writes this record every three seconds on the frame,
// and a large inventory built as SavedJson first would take most of the save's time.
std::string InventoryJSON::Write(const Inventory& inventory) {
    // For 200 items the reservation is 200 * 110 + 4096 = 26,096 characters. It is only an
    // estimate: longer text still fits, at the cost of another allocation.
    std::string out;
    // About a hundred characters an item, with room for the equipment.
    out.reserve(inventory.Items().size() * 110 + 4096);
    out += "{\"itemsJSON\":[";
    bool first = true;
    // Captures `first` by reference, so setting it back to true below restarts the comma handling
    // for the equipment object.
    auto separate = [&out, &first] {
        if (!first)
            out.push_back(',');
        first = false;
    };
    for (const auto& item : inventory.Items()) {
        separate();
        ItemJSON::AppendTo(out, *item);
    }
    // Held-back entries continue the same array after the owned items, sharing the comma state, so
    // the list stays valid even when no item is owned.
    for (const Json& held : inventory.HeldBack().items) {
        separate();
        out += held.dump();
    }
    out += "],\"equippedItemsJSON\":{";
    first = true;
    for (const auto& [unit, slots] : inventory.EquippedItems()) {
        separate();
        AppendJsonString(out, Enums::GetEnumName(unit));
        out += ":{";
        // Needs its own flag, because `first` is still tracking the commas between unit types.
        bool firstSlot = true;
        for (const auto& [slot, item] : slots) {
            if (!firstSlot)
                out.push_back(',');
            firstSlot = false;
            AppendJsonString(out, Enums::GetEnumName(slot));
            out.push_back(':');
            // A worn item takes precedence; a held-back entry is written only where the slot is
            // empty, and null only where there is neither.
            if (item != nullptr) {
                ItemJSON::AppendTo(out, *item);
            } else if (const Json* held = HeldBackSlot(inventory, unit, slot)) {
                out += held->dump();
            } else {
                out += "null";
            }
        }
        out.push_back('}');
    }
    out += "}}";
    return out;
}

InventoryRead InventoryJSON::Read(std::string_view text, const std::vector<const ItemSchema*>& allItems) {
    InventoryRead read;
    Json root;
    // On damage the result keeps its default inventory: no items, and every slot empty.
    if (auto damage = ParseSavedObject(text, root)) {
        read.damage = std::move(damage);
        return read;
    }
    const Json* items = FindSavedMember(root, "itemsJSON");
    const Json* units = FindSavedMember(root, "equippedItemsJSON");
    // A container of the wrong type ends the read before the reader touches the inventory, so
    // nothing is half filled. A container that is merely missing is treated as empty.
    if (items != nullptr && !items->is_array()) {
        read.damage = RecordDamage{RecordDamage::Extent::Unreadable,
                                   "itemsJSON is " + std::string(items->type_name()) + ", not a list"};
        return read;
    }
    if (units != nullptr && !units->is_object()) {
        read.damage =
            RecordDamage{RecordDamage::Extent::Unreadable,
                         "equippedItemsJSON is " + std::string(units->type_name()) + ", not an object"};
        return read;
    }
    InventoryRecordReader reader(allItems, read);
    if (items != nullptr)
        reader.ReadItems(*items);
    // Runs even when the record has no equipment: an empty object sends every unit type through
    // the fill-in step.
    reader.ReadEquipment(units != nullptr ? *units : Json::object());
    reader.WarnAboutHeldBackItems();
    read.damage = PartlyRead(reader.Problems());
    return read;
}

}  // namespace orc::game
