#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

#include "game/core/Constants.h"
#include "game/core/Uuid.h"

namespace orc::game {

// Every random draw of the game's logic. Each draw re-seeds the shared generator with a fresh id
// taken from the global random source, so a seeded run replays exactly and an unseeded one never does.
struct Randomizer {
    // Uniform in [min, max], both ends included.
    static float GetRandomNumber(float min, float max);
    // Uniform in [min, max); min when max <= min.
    static int GetRandomNumber(int min, int max);
    static int GetRandomNumber(Constants::IntPair range) { return GetRandomNumber(range.Min, range.Max); }
    static int GetRandomNumber(std::pair<int, int> range) {
        return GetRandomNumber(range.first, range.second);
    }
    // True when `percentChance` reaches a float drawn in [0, 1]: 1 always, below 0 never.
    static bool GetRandomDecision(float percentChance);
    // A fresh random 32-bit value: the hash of a new random version-4 UUID.
    static std::int32_t GetRandomID();
    // A new random version-4 identifier, from the same source, so seeded runs make the same ones.
    static Uuid NewUuid();

    // Pointer to a random element, null for an empty collection.
    template <typename Collection>
    static auto GetRandomElement(Collection& list) -> decltype(&*std::begin(list)) {
        const auto count = static_cast<int>(std::size(list));
        if (count == 0)
            return nullptr;
        auto it = std::begin(list);
        std::advance(it, GetRandomNumber(0, count));
        return &*it;
    }
};

}  // namespace orc::game
