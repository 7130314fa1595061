#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace orc {

// The components of one kind that are active and enabled, kept by a world system so that a view
// of them (the render snapshot) finds them without walking every object, and a journal of the
// objects whose components of that kind changed, so that such a view can keep its own list from
// what changed instead of making it again: a battle switches a few pooled arrows and effects on
// and off every frame among thousands of things that stay as they are.
//
// Members() is in no particular order. Every Add, Remove and Touch (a component of the kind woke
// or is being destroyed, which membership does not show but which may change which of an object's
// components comes first) writes the owner into the journal and advances Version() by one. The
// journal keeps only the latest changes, so a world that nobody draws does not grow it; a reader
// that fell further behind is told so and lists everything again.
template <typename T>
class ComponentRoster {
public:
    ComponentRoster() : serial_(++serials_) {}
    ComponentRoster(const ComponentRoster&) = delete;
    ComponentRoster& operator=(const ComponentRoster&) = delete;

    void Add(T& component) {
        if (where_.emplace(&component, members_.size()).second)
            members_.push_back(&component);
        Note(component);
    }
    void Remove(T& component) {
        const auto it = where_.find(&component);
        if (it != where_.end()) {
            // Swap with the last and pop: the order means nothing, and thousands stay listed.
            const std::size_t at = it->second;
            where_.erase(it);
            if (at + 1 != members_.size()) {
                members_[at] = members_.back();
                where_[members_[at]] = at;
            }
            members_.pop_back();
        }
        Note(component);
    }
    void Touch(T& component) { Note(component); }

    bool Contains(const T& component) const { return where_.contains(&component); }
    const std::vector<T*>& Members() const { return members_; }
    std::uint64_t Version() const { return version_; }
    // Tells one roster from another (a reader kept across worlds must not take one's versions
    // for the other's).
    std::uint64_t Serial() const { return serial_; }

    // The owners written since `version`, oldest first, an object as often as it changed; false
    // when the journal no longer reaches back that far.
    bool ChangedSince(std::uint64_t version, std::span<const ObjectId>& changed) const {
        if (version > version_ || version_ - version > journal_.size())
            return false;
        changed = std::span<const ObjectId>(journal_).last(static_cast<std::size_t>(version_ - version));
        return true;
    }

    static constexpr std::size_t kJournalKept = 4096;

private:
    void Note(T& component) {
        if (journal_.size() >= 2 * kJournalKept)
            journal_.erase(journal_.begin(), journal_.end() - kJournalKept);
        journal_.push_back(component.gameObject().Id());
        ++version_;
    }

    inline static std::uint64_t serials_ = 0;
    std::uint64_t serial_;
    std::vector<T*> members_;
    std::unordered_map<const T*, std::size_t> where_;  // each member's place in members_
    std::vector<ObjectId> journal_;
    std::uint64_t version_ = 0;
};

}  // namespace orc
