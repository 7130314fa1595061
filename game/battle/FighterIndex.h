#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/ObjectWatch.h"
#include "engine/core/WorldSystem.h"
#include "engine/core/fwd.h"
#include "game/core/Enums.h"

namespace orc::game {

class CombatController;

// Finds a fighter's nearest target without walking the whole scene for every fighter on every step.
//
// The answer is the one the plain scan gives (ScanNearest): among the active, live objects tagged
// "PlayerUnit" or "Mob" — for the healer only injured allies that are no healers — the one at the
// smallest straight-line distance, and on equal distances the one met first in the scene's order.
// Positions, tags and activity are sampled once per fixed step (and per frame outside fixed steps),
// at the first query, into a ground-plane grid per tag; life, activity, tag and injury are checked
// again for every candidate at query time, and any fighter created, destroyed, enabled, disabled or
// retagged since the sample makes the next query sample afresh. Between such changes a new sample
// keeps the previous one's fighters, in the same order, checks that each is still active and tagged
// as it was and that none of those it left out would now count, and reads the positions of those whose
// transforms carry a newer pose stamp: the same entries a sample from scratch would list, without visiting
// every fighter's component on every step. The fighters' objects report their moves and changes to the
// index's watch (ObjectWatch) as they happen: while none of them changed state and no parent of theirs
// moved, a sample reads only the positions of those that moved and visits no other fighter at all
// (the same entries the stamps give, since a report is exactly a new stamp). So the answer is exact as long
// as fighters do not move between two queries of one fixed step: the navigation moves them after the fixed
// step's FixedUpdate pass, spawning and pooling happen in routines. Code that moves fighters in the middle of
// a fixed step calls Invalidate().
class FighterIndex : public WorldSystem {
public:
    explicit FighterIndex(World& world);
    ~FighterIndex() override;

    void Register(CombatController& fighter);
    void Unregister(CombatController& fighter);
    // A fighter was enabled, disabled or retagged, or something moved fighters mid-step.
    void Invalidate() { ++epoch_; }
    // A player unit lost health: healers must see it within the same step.
    void NoteInjured(CombatController& fighter);

    struct Target {
        CombatController* fighter = nullptr;  // absent when there is none
        Vec3 position{};                      // where it stands
        float distance = 0;                   // FighterDistance(from, position)
    };
    // The nearest target of `targets` (the tag "PlayerUnit" or "Mob") for a fighter standing at `from`;
    // `forHealer` keeps injured allies that are no healers.
    Target FindNearestTarget(Vec3 from, Enums::EnemyType targets, bool forHealer);
    // The same answer for `asking`'s own query. A fighter that has not moved keeps its last answer while
    // no fighter of the searched group moved or changed and that answer still counts: most standing
    // fighters ask the same question on every step.
    Target FindNearestTargetFor(CombatController& asking, Vec3 from, Enums::EnemyType targets,
                                bool forHealer);
    CombatController* FindNearest(Vec3 from, Enums::EnemyType targets, bool forHealer) {
        return FindNearestTarget(from, targets, forHealer).fighter;
    }
    // Where the fighter stands: its sampled position, which is where its object is within a fixed step.
    Vec3 PositionOf(const CombatController& fighter);

    // The plain scan over every tagged object of the scene, the reference answer.
    static CombatController* ScanNearest(World& world, Vec3 from, Enums::EnemyType targets, bool forHealer);
    // The straight-line distance both use, so equal distances compare equal in both.
    static float FighterDistance(Vec3 a, Vec3 b) { return std::sqrt(SquaredGap(a, b)); }
    // The squared distance as the distance computes it, term by term in single precision.
    static float SquaredGap(Vec3 a, Vec3 b) {
        const Vec3 d = a - b;
        return d.x * d.x + d.y * d.y + d.z * d.z;
    }

    std::size_t RegisteredCount() const { return members_.size(); }
    // Answers every FindNearest with the plain scan instead, to measure what the index saves.
    void SetUsePlainScan(bool plain) { usePlainScan_ = plain; }

private:
    struct Entry {
        Vec3 position;
        CombatController* fighter;
    };

    // Entries of one tag, binned into square cells (none for small groups, which are scanned).
    struct Group {
        std::vector<Entry> entries;
        // The entries' transforms, in the same order, to tell which fighters moved.
        std::vector<const Transform*> transforms;
        // The positions again, coordinate by coordinate, for the whole-group scan of small groups.
        std::vector<float> xs, ys, zs;
        std::vector<Entry> binned;
        std::vector<std::uint32_t> cellStart;
        // An entry changed since the group was last binned.
        bool binsStale = true;
        // Changes with every change of the entries (unique across groups): answers found in one
        // version hold while it lasts.
        std::uint64_t version = 0;
        float minX = 0, minZ = 0, cell = 1, inverseCell = 1;
        int columns = 0, rows = 0;
        void Clear();
        void ClearBins();
        void Bin();
        void RebinIfStale();
        bool Binned() const { return columns > 0; }
    };
    struct Best {
        CombatController* fighter = nullptr;
        Vec3 position{};
        float distance = 0;
        // Squared gaps at or above this give a distance beyond `distance`: no square root needed.
        double fartherFrom = 0;
        // Two candidates stood at the same distance: the answer depends on the scene order, which
        // the group's version does not follow.
        bool tied = false;
    };

    void RefreshIfStale();
    void Sample();
    // A fresh member list: every fighter's activity and tag read again.
    void SampleMembers(std::uint64_t previousClock);
    // The same member list, with the positions of the fighters that moved since the last sample;
    // false (and the list half refreshed) when one of them was switched off, no longer carries the
    // group's tag or is being destroyed.
    bool RefreshPositions(Group& group, const char* tag, std::uint64_t since);
    // None of the members the latest member list left out (inactive, untagged) would count now.
    bool SkippedStillLeftOut() const;
    // No member changed state since the latest sample and no parent of a sampled fighter moved: the
    // member list stands and only the watch's moved fighters need their positions read again.
    bool OnlyMovesSinceLastSample(std::uint64_t since) const;
    void RefreshMovedPositions();
    void EntriesChanged(Group& group);
    void GatherParents();
    // The fighter's sampled position, when the current member list holds it.
    const Vec3* SampledPosition(const CombatController& fighter) const;
    void GatherInjured();
    void Consider(const Entry& entry, Vec3 from, bool forHealer, const char* tag, Best& best) const {
        ConsiderAt(entry, SquaredGap(from, entry.position), forHealer, tag, best);
    }
    void ConsiderAt(const Entry& entry, float squared, bool forHealer, const char* tag, Best& best) const;
    void ScanGroup(const Group& group, Vec3 from, bool forHealer, const char* tag, Best& best) const;
    void Search(const Group& group, Vec3 from, bool forHealer, const char* tag, Best& best) const;

    World& world_;
    std::vector<CombatController*> members_;
    // Where each member's entry stands in the latest member list, by member slot: the same as the
    // fighter's own bookkeeping, kept side by side so that refreshing the moved fighters reads one
    // dense array instead of every moved fighter's component.
    struct SampledSlot {
        std::uint64_t serial = 0;
        std::uint32_t index = 0;
        bool asPlayer = false;
    };
    std::vector<SampledSlot> sampledSlots_;
    std::uint64_t epoch_ = 1;
    std::uint64_t sampledEpoch_ = 0;
    std::int64_t sampledFrame_ = -1;
    std::int64_t sampledFixedStep_ = -1;
    std::uint64_t sampleSerial_ = 0;
    // The serial of the latest fresh member list, and the epoch it was taken in.
    std::uint64_t membersSerial_ = 0;
    std::uint64_t membersEpoch_ = 0;
    std::vector<const GameObject*> skipped_;
    // Transform::PoseClock() when the latest sample began: a fighter whose transforms carry no later
    // stamp has not moved since, and keeps its sampled position.
    std::uint64_t sampleClock_ = 0;
    Group players_, mobs_, injured_;
    // The injured group is gathered at the first healer's query of a sample: most samples have none.
    bool injuredGathered_ = false;
    // Player units hurt since the sample; scanned by healers alongside the injured group.
    std::vector<Entry> newlyInjured_;
    bool usePlainScan_ = false;
    // Told by every member's object of its moves and changes; its slots are members_'s indices (both
    // drop a fighter by moving the last one into its place). Off for good if one object could not be
    // watched (watched by another index), since the slots then no longer line up.
    ObjectWatch watch_;
    bool watchComplete_ = true;
    std::uint64_t sampledStateChanges_ = 0;
    std::uint64_t groupVersions_ = 0;
    // The distinct parents of the sampled fighters' transforms (taken with the member list).
    std::vector<const Transform*> parents_;
    mutable std::vector<float> squaredScratch_;
};

}  // namespace orc::game
