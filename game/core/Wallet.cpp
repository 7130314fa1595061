/*
 * Keeps one resource object per kind in a vector and finds a kind by scanning it. The wallet is
 * filled either with start amounts or from a saved text, which is repaired entry by entry; both
 * ways go through Put, which keeps the kinds unique. Adding, spending and checking then look the
 * object up and leave the arithmetic to it. ToRecord turns the held objects back into the form
 * that is saved.
 */
#include "game/core/Wallet.h"

#include "engine/base/Log.h"
#include "game/core/Constants.h"
#include "game/core/GameResourceFactory.h"

namespace orc::game {

// Clearing destroys the held objects, so pointers obtained from GetGameResource before this call
// are dangling afterwards. A stored text that is present but empty still counts as saved and goes
// to FillFromSaved.
void Wallet::InitResourcesDictionary(std::optional<std::string_view> storedText) {
    gameResources_.clear();
    if (storedText) {
        FillFromSaved(*storedText);
    } else {
        FillWithStartAmounts();
    }
}

// The order of the enumeration values becomes the order of the wallet, and so of the next save.
void Wallet::FillWithStartAmounts() {
    for (const auto kind : Enums::GetEnumValues<Enums::ResourceType>()) {
        Put(GameResourceFactory::CreateCurrencyInstance(Constants::RESOURCES_START_AMOUNT.At(kind), kind));
    }
}

// Falls back in steps: an unreadable text resets the whole wallet, a bad entry resets just its own
// kind, and a kind with no entry is added at the end.
void Wallet::FillFromSaved(std::string_view text) {
    std::string error;
    const auto saved = ReadGameResourcesText(text, &error);
    if (!saved) {
        Log::Error("GameResources could not be read (" + error +
                   "); the wallet starts with the start amounts");
        FillWithStartAmounts();
        return;
    }
    for (const auto& ignored : saved->ignored) {
        Log::Warning("GameResources: entry " + ignored + "; it is ignored");
    }
    for (const auto& entry : saved->entries) {
        const std::string name = Enums::GetEnumName(entry.key);
        const int startAmount = Constants::RESOURCES_START_AMOUNT.At(entry.key);
        if (!entry.record) {
            Log::Warning("GameResources: entry \"" + name + "\" is damaged (" + entry.problem +
                         "); it restarts at " + std::to_string(startAmount));
            Put(GameResourceFactory::CreateCurrencyInstance(startAmount, entry.key));
            continue;
        }
        // The factory can return null for a record; the kind named by the key then restarts like a
        // damaged entry.
        auto resource = GameResourceFactory::CreateCurrencyInstance(*entry.record);
        if (!resource) {
            Log::Warning("GameResources: entry \"" + name + "\" has resourceType " +
                         std::to_string(static_cast<int>(entry.record->resourceType)) + "; it restarts at " +
                         std::to_string(startAmount));
            Put(GameResourceFactory::CreateCurrencyInstance(startAmount, entry.key));
            continue;
        }
        // This only reports the clamping; the amount in the record is used as it stands.
        if (!entry.clamped.empty()) {
            Log::Warning("GameResources: entry \"" + name + "\" " + entry.clamped);
        }
        if (resource->ResourceType() != entry.key) {
            // Lookups go by the entry's name, so the name decides the kind and the amount is kept.
            Log::Warning("GameResources: entry \"" + name + "\" says resourceType " +
                         std::to_string(static_cast<int>(entry.record->resourceType)) + "; it is read as " +
                         name);
            // Built anew under the key's kind: an entry keyed Gold that says Wood with amount 50
            // becomes 50 Gold.
            resource = GameResourceFactory::CreateCurrencyInstance(entry.record->resourceAmount, entry.key);
        }
        Put(std::move(resource));
    }
    // A kind the save lacks would otherwise stay out of the wallet for good: nothing could add to it.
    for (const auto kind : saved->MissingKinds()) {
        const int startAmount = Constants::RESOURCES_START_AMOUNT.At(kind);
        Log::Warning("GameResources: entry \"" + Enums::GetEnumName(kind) + "\" is missing; it starts at " +
                     std::to_string(startAmount));
        Put(GameResourceFactory::CreateCurrencyInstance(startAmount, kind));
    }
}

// Takes ownership and ignores null. A resource of a kind already held replaces the old one in the
// same position, so with duplicates the last one wins and the order stays as it was.
void Wallet::Put(std::unique_ptr<GameResource> resource) {
    if (!resource) {
        return;
    }
    for (auto& held : gameResources_) {
        if (held->ResourceType() == resource->ResourceType()) {
            held = std::move(resource);
            return;
        }
    }
    gameResources_.push_back(std::move(resource));
}

// The wallet keeps ownership of the returned object. Null means that the kind is not held, which
// the callers below test for.
GameResource* Wallet::GetGameResource(Enums::ResourceType type) {
    for (auto& resource : gameResources_) {
        if (resource->ResourceType() == type)
            return resource.get();
    }
    return nullptr;
}

const GameResource* Wallet::GetGameResource(Enums::ResourceType type) const {
    for (const auto& resource : gameResources_) {
        if (resource->ResourceType() == type)
            return resource.get();
    }
    return nullptr;
}

void Wallet::AddResource(Enums::ResourceType type, int amount) {
    if (auto* resource = GetGameResource(type)) {
        resource->AddResource(amount);
    }
}

bool Wallet::HasEnoughResource(Enums::ResourceType type, int amount) const {
    const auto* resource = GetGameResource(type);
    return resource != nullptr && resource->HasEnoughResource(amount);
}

void Wallet::SpendResource(Enums::ResourceType type, int amount) {
    if (auto* resource = GetGameResource(type)) {
        resource->SpendResource(amount);
    }
}

// A refusal leaves the amount untouched. A kind the wallet does not hold also gives false, since
// HasEnoughResource fails for it.
bool Wallet::TrySpendResource(Enums::ResourceType type, int amount) {
    if (!HasEnoughResource(type, amount)) {
        return false;
    }
    SpendResource(type, amount);
    return true;
}

void Wallet::InitWoodAndStoneResource(int woodAmount, int stoneAmount) {
    if (auto* wood = GetGameResource(Enums::ResourceType::Wood)) {
        wood->SetResourceAmount(woodAmount);
    }
    if (auto* stone = GetGameResource(Enums::ResourceType::Stone)) {
        stone->SetResourceAmount(stoneAmount);
    }
}

// Only checks, without spending: with 50 wood and 10 stone, a cost of 50 wood and 20 stone is
// refused because of the stone.
bool Wallet::CanUpgradeBuilding(int woodCost, int stoneCost) const {
    return HasEnoughResource(Enums::ResourceType::Wood, woodCost) &&
           HasEnoughResource(Enums::ResourceType::Stone, stoneCost);
}

// The key and the record come from the same object, so a kind mismatch repaired on loading is not
// written back.
GameResourcesRecord Wallet::ToRecord() const {
    GameResourcesRecord record;
    record.reserve(gameResources_.size());
    for (const auto& resource : gameResources_) {
        record.emplace_back(resource->ResourceType(), GameResourceJSON(*resource));
    }
    return record;
}

}  // namespace orc::game
