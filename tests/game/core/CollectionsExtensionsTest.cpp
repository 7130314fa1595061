/*
 * Checks the helpers for emptiness, searching, duplicate removal, shuffling and clearing on small
 * fixed collections. The shuffle tests share the global random source, so the one that seeds it
 * also has to release it again.
 */
#include "game/core/CollectionsExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "game/core/TextExtensions.h"

namespace orc::game {
namespace {

struct Item {
    std::string name;
    int id;
};

TEST(CollectionsExtensionsTest, NullOrEmpty) {
    const std::vector<int>* absent = nullptr;
    const std::vector<int> empty;
    const std::vector<int> full{1};
    EXPECT_TRUE(CollectionsExtensions::IsNullOrEmpty(absent));
    EXPECT_TRUE(CollectionsExtensions::IsNullOrEmpty(&empty));
    EXPECT_TRUE(CollectionsExtensions::IsNullOrEmpty(empty));
    EXPECT_FALSE(CollectionsExtensions::IsNullOrEmpty(&full));
    // One element is enough, even if its value is zero: the size counts, not the content.
    EXPECT_FALSE(CollectionsExtensions::IsNullOrEmpty(std::array<int, 1>{}));

    const char* noText = nullptr;
    EXPECT_TRUE(TextExtensions::IsNullOrEmpty(noText));
    EXPECT_TRUE(TextExtensions::IsNullOrEmpty(""));
    EXPECT_TRUE(TextExtensions::IsNullOrEmpty(std::optional<std::string>()));
    EXPECT_TRUE(TextExtensions::IsNullOrEmpty(std::string()));
    EXPECT_FALSE(TextExtensions::IsNullOrEmpty("a"));
    // A single space is text, so nothing is trimmed before the check.
    EXPECT_FALSE(TextExtensions::IsNullOrEmpty(std::optional<std::string>(" ")));
}

TEST(CollectionsExtensionsTest, IndexOfFindsTheFirstMatchOrMinusOne) {
    // The value 7 stands at positions 1 and 3, so a search from the back would give 3.
    const std::array<int, 5> values{4, 7, 9, 7, 1};
    EXPECT_EQ(CollectionsExtensions::IndexOf(values, [](int v) { return v == 7; }), 1);
    EXPECT_EQ(CollectionsExtensions::IndexOf(values, [](int v) { return v > 100; }), -1);
}

TEST(CollectionsExtensionsTest, DistinctByKeepsTheFirstOfEachKeyLazily) {
    const std::vector<Item> items{{"A", 1}, {"B", 2}, {"A", 3}, {"C", 4}, {"B", 5}};
    int keysComputed = 0;
    // Counts its own calls, which shows when keys are computed: none while the view is being made,
    // then five for five items, the dropped duplicates included.
    auto distinct = CollectionsExtensions::DistinctBy(items, [&](const Item& item) {
        ++keysComputed;
        return item.name;
    });
    EXPECT_EQ(keysComputed, 0);
    std::vector<int> ids;
    for (const Item& item : distinct)
        ids.push_back(item.id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(keysComputed, 5);
    // Walking again starts afresh.
    ids.clear();
    for (const Item& item : distinct)
        ids.push_back(item.id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 4}));
}

TEST(CollectionsExtensionsTest, ShuffleKeepsTheElementsAndReplaysWhenSeeded) {
    std::vector<int> none;
    std::vector<int> one{9};
    // With no element or just one there is nothing to swap, and both calls must leave the list as
    // it was.
    CollectionsExtensions::Shuffle(none);
    CollectionsExtensions::Shuffle(one);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(one, std::vector<int>{9});

    const std::vector<int> ordered{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    RandomSource::Global().Seed(99);
    auto first = ordered;
    CollectionsExtensions::Shuffle(first);
    // Seeding again with the same number restarts the sequence, so the second shuffle must repeat
    // the first.
    RandomSource::Global().Seed(99);
    auto second = ordered;
    CollectionsExtensions::Shuffle(second);
    // The source is global, and without this later tests would go on drawing from the fixed
    // sequence.
    RandomSource::Global().Unseed();
    EXPECT_EQ(first, second);
    // Sorting back to the start list shows that no element was lost or doubled.
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, ordered);
}

TEST(CollectionsExtensionsTest, ShuffleMovesEveryElementEverywhere) {
    // Each of three elements should land in each position over many shuffles.
    int landed[3][3] = {};
    // An even shuffle puts each value in each position about 600 / 3 = 200 times. The bound of 120
    // lies about seven standard deviations lower, so chance alone hardly ever fails it.
    for (int round = 0; round < 600; ++round) {
        std::vector<int> values{0, 1, 2};
        CollectionsExtensions::Shuffle(values);
        for (int pos = 0; pos < 3; ++pos)
            ++landed[values[pos]][pos];
    }
    for (auto& row : landed) {
        for (int count : row)
            EXPECT_GT(count, 120);
    }
}

// The array keeps its three slots and each becomes null.
TEST(CollectionsExtensionsTest, ClearEmptiesEverySlot) {
    int a = 1;
    int b = 2;
    std::array<int*, 3> hits{&a, &b, nullptr};
    CollectionsExtensions::Clear(hits);
    for (auto* hit : hits)
        EXPECT_EQ(hit, nullptr);
}

}  // namespace
}  // namespace orc::game
