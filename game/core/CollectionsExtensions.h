#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <random>
#include <ranges>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include "engine/base/Random.h"

namespace orc::game {

// Lazily yields the elements of a range whose key has not been produced by an earlier element.
template <std::ranges::input_range Range, typename KeySelector>
class DistinctByView {
public:
    using Element = std::ranges::range_reference_t<const Range>;
    using Key = std::remove_cvref_t<std::invoke_result_t<const KeySelector&, Element>>;

    DistinctByView(const Range& range, KeySelector keySelector)
        : range_(&range), keySelector_(std::move(keySelector)) {}

    class Iterator {
    public:
        using difference_type = std::ptrdiff_t;
        using value_type = std::remove_cvref_t<Element>;

        Iterator() = default;
        Iterator(const DistinctByView* view, std::ranges::iterator_t<const Range> it) : view_(view), it_(it) {
            SkipSeen();
        }
        Element operator*() const { return *it_; }
        Iterator& operator++() {
            ++it_;
            SkipSeen();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return it_ == std::ranges::end(*view_->range_); }

    private:
        // Stops at the next element with a new key and remembers that key.
        void SkipSeen() {
            while (it_ != std::ranges::end(*view_->range_)) {
                if (seen_.insert(std::invoke(view_->keySelector_, *it_)).second)
                    return;
                ++it_;
            }
        }
        const DistinctByView* view_ = nullptr;
        std::ranges::iterator_t<const Range> it_{};
        std::unordered_set<Key> seen_;
    };

    Iterator begin() const { return Iterator(this, std::ranges::begin(*range_)); }
    std::default_sentinel_t end() const { return {}; }

private:
    const Range* range_;
    KeySelector keySelector_;
};

struct CollectionsExtensions {
    // True when the collection is absent or has no elements.
    template <typename Collection>
    static bool IsNullOrEmpty(const Collection* collection) {
        return collection == nullptr || std::empty(*collection);
    }
    template <typename Collection>
    static bool IsNullOrEmpty(const Collection& collection) {
        return std::empty(collection);
    }

    // Index of the first element the predicate accepts, or -1.
    template <typename Collection, typename Predicate>
    static int IndexOf(const Collection& array, Predicate predicate) {
        int index = 0;
        for (const auto& element : array) {
            if (std::invoke(predicate, element))
                return index;
            ++index;
        }
        return -1;
    }

    // The elements in order, skipping those whose key an earlier element already had. Lazy: keys are
    // computed as the result is walked. The range must outlive the view.
    template <std::ranges::input_range Range, typename KeySelector>
    static DistinctByView<Range, KeySelector> DistinctBy(const Range& sequence, KeySelector keySelector) {
        return DistinctByView<Range, KeySelector>(sequence, std::move(keySelector));
    }
    // A temporary would be gone before the lazy view is walked.
    template <std::ranges::input_range Range, typename KeySelector>
    static void DistinctBy(const Range&& sequence, KeySelector keySelector) = delete;

    // Uniform in-place shuffle with a private generator, seeded from the global source so that a
    // seeded run shuffles the same way.
    template <typename List>
    static void Shuffle(List& list) {
        std::mt19937 generator(RandomSource::Global().NextU32());
        auto n = static_cast<std::uint32_t>(std::size(list));
        while (n > 1) {
            const auto k = static_cast<std::uint32_t>((static_cast<std::uint64_t>(generator()) * n) >> 32);
            --n;
            using std::swap;
            swap(list[k], list[n]);
        }
    }

    // Sets every element to its empty value (null for pointers), e.g. to reset a hit buffer.
    template <typename Array>
    static void Clear(Array& array) {
        for (auto& element : array)
            element = {};
    }
};

}  // namespace orc::game
