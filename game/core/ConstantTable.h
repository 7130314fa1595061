/*
 * Keeps a small set of key and value pairs in an array and finds values by scanning it, so keys
 * need only equality, not hashing or order.
 */
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>

namespace orc::game {

// A fixed, compile-time lookup table. Looking up a key it lacks is a programming error and throws.
template <typename Key, typename Value, std::size_t N>
class ConstantTable {
public:
    struct Entry {
        Key key;
        Value value;
    };

    constexpr explicit ConstantTable(std::array<Entry, N> entries) : entries_(entries) {}

    constexpr const Value& At(Key key) const {
        // The scan runs front to back, so the first of two entries with the same key wins.
        for (const auto& entry : entries_) {
            if (entry.key == key)
                return entry.value;
        }
        // During compile-time evaluation, reaching this throw is a compile error instead of an
        // exception.
        throw std::out_of_range("ConstantTable: no entry for the requested key");
    }
    constexpr const Value& operator[](Key key) const { return At(key); }

    constexpr bool Contains(Key key) const {
        for (const auto& entry : entries_) {
            if (entry.key == key)
                return true;
        }
        return false;
    }

    constexpr std::size_t Size() const { return N; }
    constexpr auto begin() const { return entries_.begin(); }
    constexpr auto end() const { return entries_.end(); }

private:
    std::array<Entry, N> entries_;
};

}  // namespace orc::game
