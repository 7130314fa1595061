#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/Enums.h"

namespace orc::game {

class GameResource;

// The saved form of one resource. Member names and order are the saved JSON's.
struct GameResourceJSON {
    Enums::ResourceType resourceType = Enums::ResourceType::Gold;
    int resourceAmount = 0;

    GameResourceJSON() = default;
    GameResourceJSON(Enums::ResourceType type, int amount) : resourceType(type), resourceAmount(amount) {}
    explicit GameResourceJSON(const GameResource& resource);

    bool operator==(const GameResourceJSON&) const = default;
};

// The saved wallet: kind to record, in the wallet's own order (which is also the text's order).
using GameResourcesRecord = std::vector<std::pair<Enums::ResourceType, GameResourceJSON>>;

// One entry read back from a saved wallet. `record` is absent when the entry's value was damaged;
// `problem` then says what was wrong with it.
struct SavedResourceEntry {
    Enums::ResourceType key;
    std::optional<GameResourceJSON> record;
    std::string problem;
    // Set when the amount was outside what a wallet holds and `record` holds it clamped.
    std::string clamped;
};

struct SavedGameResources {
    std::vector<SavedResourceEntry> entries;
    // Entries that could not even be attributed to a kind, described for the log.
    std::vector<std::string> ignored;

    // The kinds the text has no entry for, in the kinds' order.
    std::vector<Enums::ResourceType> MissingKinds() const;
};

// {"Gold":{"resourceType":0,"resourceAmount":200},...} with no blanks, as the game has always saved it.
std::string WriteGameResourcesText(const GameResourcesRecord& record);

// Reads a saved wallet. Absent, with `error` set, when the text is not a JSON object at all;
// otherwise every entry is reported, damaged ones with a problem text.
std::optional<SavedGameResources> ReadGameResourcesText(std::string_view text, std::string* error = nullptr);

}  // namespace orc::game
