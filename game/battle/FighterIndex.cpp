/*
 * Answers which fighter is nearest to a point, for fighters seeking enemies and healers seeking
 * injured allies. Positions are sampled at most once per frame and fixed step unless the index is
 * invalidated, and split into player units and mobs. Small groups are scanned whole, larger ones
 * through a grid on the ground plane. Whether a fighter still counts is checked live during the
 * search, so deaths need no new sample. Group versions let a fighter reuse its last answer while
 * nothing has moved or changed.
 */
#include "game/battle/FighterIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/battle/CombatController.h"
#include "game/battle/FighterTags.h"
#include "game/battle/PoseChanges.h"
#include "game/battle/SceneOrder.h"
#include "game/battle/UnitMovementControl.h"

namespace orc::game {

namespace {

// Groups this small are scanned whole: cheaper than binning them.
constexpr std::size_t kScanWholeGroupUpTo = 48;
// Binning aims at about this many fighters per cell.
constexpr float kFightersPerCell = 1.0f;
// Also the least width and depth assumed for a group, so fighters standing on one spot still give
// a grid with a real cell size.
constexpr float kMinCell = 1.0f;
constexpr float kMaxCell = 64.0f;

// Asks the fighter's present state rather than the sample's, since it may have died, been switched
// off or been healed since. For a healer, other healers and fighters without a movement partner do
// not count.
bool IsCandidate(const CombatController& fighter, const char* tag, bool forHealer) {
    const GameObject& object = fighter.gameObject();
    if (object.IsDestroyRequested() || fighter.IsDestroyRequested() || !object.ActiveInHierarchy() ||
        !object.CompareTag(tag)) {
        return false;
    }
    if (forHealer) {
        const UnitMovementControl* movement = fighter.UnitMovementControl();
        if (fighter.IsHealer() || movement == nullptr || !movement->ShouldBeHealed())
            return false;
    }
    return fighter.IsAlive();
}

// The healer's filter on the tag "PlayerUnit": only those allies that need healing.
bool NeedsHealing(const CombatController& fighter) {
    const UnitMovementControl* movement = fighter.UnitMovementControl();
    return !fighter.IsHealer() && movement != nullptr && movement->ShouldBeHealed();
}

}  // namespace

FighterIndex::FighterIndex(World& world) : world_(world) {}

FighterIndex::~FighterIndex() {
    for (CombatController* fighter : members_) {
        // A slot of -1 marks a fighter as unlisted, so a later Unregister returns at once.
        fighter->_fighterIndexSlot = -1;
        watch_.Unwatch(fighter->gameObject());
    }
}

// A second call for a listed fighter does nothing. The slot is the fighter's place in both
// members_ and sampledSlots_, and RefreshMovedPositions uses the watch's numbers for the same
// slots, so all three have to grow and shrink together.
void FighterIndex::Register(CombatController& fighter) {
    if (fighter._fighterIndexSlot >= 0)
        return;
    fighter._fighterIndexSlot = static_cast<int>(members_.size());
    members_.push_back(&fighter);
    sampledSlots_.emplace_back();
    // One fighter that cannot be watched is enough to rule out the quick path, because its moves
    // would go unreported.
    if (!watch_.Watch(fighter.gameObject()))
        watchComplete_ = false;
    Invalidate();
}

void FighterIndex::Unregister(CombatController& fighter) {
    const int slot = fighter._fighterIndexSlot;
    if (slot < 0 || slot >= static_cast<int>(members_.size()) || members_[slot] != &fighter)
        return;
    // The last member fills the gap, so removal needs no shifting: taking B out of A, B, C, D
    // leaves A, D, C, with D in slot 1.
    members_[slot] = members_.back();
    members_[slot]->_fighterIndexSlot = slot;
    members_.pop_back();
    sampledSlots_[slot] = sampledSlots_.back();
    sampledSlots_.pop_back();
    // Comes after the slot is handed on: when the fighter is itself the last member, the line
    // above has just written its old slot back.
    fighter._fighterIndexSlot = -1;
    watch_.Unwatch(fighter.gameObject());
    Invalidate();
}

void FighterIndex::NoteInjured(CombatController& fighter) {
    // Before the injured group is gathered (or when a new sample is due) it will see the injury anyway.
    if (sampledEpoch_ != epoch_ || !injuredGathered_)
        return;
    // Uses the sampled position, so that a healer compares this fighter on the same footing as
    // those gathered before.
    const Vec3* sampled = SampledPosition(fighter);
    newlyInjured_.push_back({sampled != nullptr ? *sampled : fighter.transform().Position(), &fighter});
}

// The entry index is valid for the member list it was written under, so an older serial means no
// position. A serial of 0 means nothing has been sampled yet.
const Vec3* FighterIndex::SampledPosition(const CombatController& fighter) const {
    if (fighter._sampleSerial != membersSerial_ || membersSerial_ == 0)
        return nullptr;
    const Group& group = fighter._sampledAsPlayer ? players_ : mobs_;
    return &group.entries[fighter._sampleIndex].position;
}

Vec3 FighterIndex::PositionOf(const CombatController& fighter) {
    RefreshIfStale();
    const Vec3* sampled = SampledPosition(fighter);
    return sampled != nullptr ? *sampled : fighter.transform().Position();
}

// Within one frame and fixed step the searches share one sample, so they compare the same
// positions even while fighters move. An invalidation forces a new sample at the next question.
void FighterIndex::RefreshIfStale() {
    const TimeState& time = world_.time();
    if (sampledEpoch_ == epoch_ && sampledFrame_ == time.frameCount &&
        sampledFixedStep_ == time.fixedStepCount) {
        return;
    }
    Sample();
    sampledEpoch_ = epoch_;
    sampledFrame_ = time.frameCount;
    sampledFixedStep_ = time.fixedStepCount;
}

// Takes the cheapest of three ways: rereading the fighters the watch reports as moved, checking
// each known entry in turn, or building the member lists anew. The injured lists are dropped in
// each case and gathered again at a healer's next search.
void FighterIndex::Sample() {
    // Saved before the clock is replaced, because the tests below ask what has moved since the
    // previous sample.
    const std::uint64_t previousClock = sampleClock_;
    ++sampleSerial_;
    sampleClock_ = Transform::PoseClock();
    injured_.Clear();
    newlyInjured_.clear();
    injuredGathered_ = false;
    // Nobody registered, left or was switched on (each of which invalidates): the same fighters stand
    // in the same order, unless one was switched off, retagged or is being destroyed, which the
    // refresh finds on its way (the object's flags and tag sit beside its transform).
    const bool sameMembers = membersSerial_ != 0 && membersEpoch_ == epoch_;
    if (sameMembers && OnlyMovesSinceLastSample(previousClock)) {
        RefreshMovedPositions();
    } else {
        // RefreshPositions may give up halfway with some positions already renewed. That does no
        // harm: the rebuild rereads each fighter that moved and copies the rest.
        if (!sameMembers || !SkippedStillLeftOut() ||
            !RefreshPositions(players_, FighterTags::kPlayerUnit, previousClock) ||
            !RefreshPositions(mobs_, FighterTags::kMob, previousClock)) {
            SampleMembers(previousClock);
        }
        // Here the versions rise even if nobody moved, since activity or tags may have changed;
        // kept nearest answers are thereby dropped.
        EntriesChanged(players_);
        EntriesChanged(mobs_);
    }
    players_.RebinIfStale();
    mobs_.RebinIfStale();
    // Cleared at the end, after the quick path has read the list of moved fighters.
    watch_.ClearMoved();
    sampledStateChanges_ = watch_.StateChanges();
}

bool FighterIndex::OnlyMovesSinceLastSample(std::uint64_t since) const {
    if (!watchComplete_ || watch_.StateChanges() != sampledStateChanges_)
        return false;
    // A parent that moves carries its children along in the world without a change of their own
    // pose, so it rules out the quick path.
    for (const Transform* parent : parents_) {
        if (!UnmovedSince(*parent, since))
            return false;
    }
    return true;
}

void FighterIndex::RefreshMovedPositions() {
    // The moved fighters' transforms lie scattered over the heap: asking for each a few fighters
    // ahead overlaps the waits for memory instead of taking them one after the other.
    constexpr std::size_t kLookAhead = 8;
    const std::vector<std::uint32_t>& moved = watch_.Moved();
    // The cost follows the number of fighters that moved, not the size of the battle.
    for (std::size_t i = 0; i < moved.size(); ++i) {
        if (i + kLookAhead < moved.size()) {
            const char* ahead = reinterpret_cast<const char*>(&watch_.Watched(moved[i + kLookAhead]));
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);  // the local pose
        }
        const std::uint32_t slot = moved[i];
        const SampledSlot& where = sampledSlots_[slot];
        if (where.serial != membersSerial_)
            continue;  // left out of the member list (switched off or untagged)
        Group& group = where.asPlayer ? players_ : mobs_;
        Vec3& sampled = group.entries[where.index].position;
        const Vec3 now = watch_.Watched(slot).Position();
        // Turning alone moves no entry.
        if (now.x != sampled.x || now.y != sampled.y || now.z != sampled.z) {
            sampled = now;
            EntriesChanged(group);
        }
    }
}

void FighterIndex::EntriesChanged(Group& group) {
    // Binning waits until Sample has handled all moves, so many moves in one group cost one new
    // grid.
    group.binsStale = true;
    // Both groups draw from one counter, so they never share a number: an answer kept for the mobs
    // cannot pass for one about the player units. Jumps do not matter, as versions are compared
    // for equality alone.
    group.version = ++groupVersions_;
}

void FighterIndex::GatherParents() {
    parents_.clear();
    for (const Group* group : {&players_, &mobs_}) {
        for (const Transform* transform : group->transforms) {
            const Transform* parent = transform->Parent();
            // Neighbouring entries often share a parent; skipping repeats here keeps the list
            // short, and the sort below removes the remaining duplicates.
            if (parent != nullptr && (parents_.empty() || parents_.back() != parent))
                parents_.push_back(parent);
        }
    }
    std::sort(parents_.begin(), parents_.end());
    parents_.erase(std::unique(parents_.begin(), parents_.end()), parents_.end());
}

// Rebuilds both groups from the registered fighters and renews each one's record of where its
// entry lies. Inactive, dying or untagged objects get no entry but are remembered in skipped_.
void FighterIndex::SampleMembers(std::uint64_t previousClock) {
    // Positions read in the previous sample are kept for fighters that have not moved since.
    const std::uint64_t previousMembers = membersSerial_;
    membersSerial_ = sampleSerial_;
    membersEpoch_ = epoch_;
    // Built aside, because the old entries are still read for the positions of fighters that stood
    // still.
    Group nextPlayers, nextMobs;
    skipped_.clear();
    for (std::size_t slot = 0; slot < members_.size(); ++slot) {
        CombatController* fighter = members_[slot];
        const GameObject& object = fighter->gameObject();
        if (!object.ActiveInHierarchy() || object.IsDestroyRequested()) {
            skipped_.push_back(&object);
            continue;
        }
        bool player = false;
        if (object.CompareTag(FighterTags::kPlayerUnit)) {
            player = true;
        } else if (!object.CompareTag(FighterTags::kMob)) {
            skipped_.push_back(&object);
            continue;
        }
        // The fighter's record still describes the previous sample here, so this has to come
        // before the record is overwritten below. A fighter that changed sides is read from its
        // old group and stored in the new one.
        Group& from = fighter->_sampledAsPlayer ? players_ : mobs_;
        const bool unmoved = fighter->_sampleSerial == previousMembers && previousMembers != 0 &&
                             UnmovedSince(object.transform(), previousClock);
        const Vec3 position =
            unmoved ? from.entries[fighter->_sampleIndex].position : object.transform().Position();
        Group& group = player ? nextPlayers : nextMobs;
        fighter->_sampleSerial = membersSerial_;
        fighter->_sampleIndex = static_cast<std::uint32_t>(group.entries.size());
        fighter->_sampledAsPlayer = player;
        sampledSlots_[slot] = {membersSerial_, fighter->_sampleIndex, player};
        group.entries.push_back({position, fighter});
        group.transforms.push_back(&object.transform());
    }
    players_.Clear();
    mobs_.Clear();
    // Entries and transforms are swapped in pairs, since RefreshPositions relies on the same index
    // naming the same fighter in both.
    players_.entries.swap(nextPlayers.entries);
    players_.transforms.swap(nextPlayers.transforms);
    mobs_.entries.swap(nextMobs.entries);
    mobs_.transforms.swap(nextMobs.transforms);
    GatherParents();
}

// Finds fighters that ought to have an entry and have none, such as one retagged since.
// RefreshPositions finds the opposite case, an entry whose fighter no longer belongs.
bool FighterIndex::SkippedStillLeftOut() const {
    for (const GameObject* object : skipped_) {
        if (object->ActiveInHierarchy() && !object->IsDestroyRequested() &&
            (object->CompareTag(FighterTags::kPlayerUnit) || object->CompareTag(FighterTags::kMob))) {
            return false;
        }
    }
    return true;
}

// False means that an entry has lost its right to be in this group, and the caller then rebuilds
// the lists. Entries keep their order, so the records held by the fighters stay valid.
bool FighterIndex::RefreshPositions(Group& group, const char* tag, std::uint64_t since) {
    group.ClearBins();
    const std::size_t count = group.entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Transform& transform = *group.transforms[i];
        const GameObject& object = transform.gameObject();
        if (!object.ActiveInHierarchy() || object.IsDestroyRequested() || !object.CompareTag(tag))
            return false;
        if (!UnmovedSince(transform, since))
            group.entries[i].position = transform.Position();
    }
    return true;
}

// Runs at the first healer search after a sample. Allies healed later stay in the list and are
// refused by IsCandidate; those hurt later arrive through newlyInjured_.
void FighterIndex::GatherInjured() {
    injuredGathered_ = true;
    for (const Entry& entry : players_.entries) {
        if (NeedsHealing(*entry.fighter))
            injured_.entries.push_back(entry);
    }
    // Binned at once, because Sample bins the two main groups alone.
    injured_.Bin();
}

void FighterIndex::Group::Clear() {
    entries.clear();
    transforms.clear();
    ClearBins();
}

void FighterIndex::Group::ClearBins() {
    xs.clear();
    ys.clear();
    zs.clear();
    binned.clear();
    cellStart.clear();
    columns = rows = 0;
}

void FighterIndex::Group::RebinIfStale() {
    if (!binsStale)
        return;
    ClearBins();
    Bin();
    binsStale = false;
}

void FighterIndex::Group::Bin() {
    // Small groups get their coordinates in separate arrays, which ScanGroup reads without
    // touching the entries.
    if (entries.size() <= kScanWholeGroupUpTo) {
        for (const Entry& e : entries) {
            xs.push_back(e.position.x);
            ys.push_back(e.position.y);
            zs.push_back(e.position.z);
        }
        return;
    }
    float maxX = -std::numeric_limits<float>::infinity();
    float maxZ = maxX;
    minX = minZ = std::numeric_limits<float>::infinity();
    for (const Entry& e : entries) {
        minX = std::min(minX, e.position.x);
        maxX = std::max(maxX, e.position.x);
        minZ = std::min(minZ, e.position.z);
        maxZ = std::max(maxZ, e.position.z);
    }
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minZ) || !std::isfinite(maxZ))
        return;
    const float width = std::max(maxX - minX, kMinCell);
    const float depth = std::max(maxZ - minZ, kMinCell);
    const float cells = static_cast<float>(entries.size()) / kFightersPerCell;
    // Chooses the cell so that area divided by cells comes to about one fighter each: 100 fighters
    // on 40 by 40 give the root of 1600 / 100, a cell of 4.
    cell = std::clamp(std::sqrt(width * depth / cells), kMinCell, kMaxCell);
    inverseCell = 1.0f / cell;
    // The extra column holds the fighter on the far edge: a width of 40 with a cell of 4 gives 11
    // columns, and that fighter falls into column 10.
    columns = static_cast<int>(width * inverseCell) + 1;
    rows = static_cast<int>(depth * inverseCell) + 1;
    auto cellOf = [this](const Entry& e) {
        const int cx = std::clamp(static_cast<int>((e.position.x - minX) * inverseCell), 0, columns - 1);
        const int cz = std::clamp(static_cast<int>((e.position.z - minZ) * inverseCell), 0, rows - 1);
        return static_cast<std::uint32_t>(cz * columns + cx);
    };
    const std::size_t cellCount = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    // One element more than there are cells, so that each cell's range ends where the next begins,
    // the last one included.
    cellStart.assign(cellCount + 1, 0);
    // Counts each cell's fighters one place further on, so that the running sum turns the counts
    // into starts: counts of 2, 0 and 3 become 0, 2, 2, 5, and the third cell holds places 2 to 4.
    for (const Entry& e : entries)
        ++cellStart[cellOf(e) + 1];
    for (std::size_t i = 1; i <= cellCount; ++i)
        cellStart[i] += cellStart[i - 1];
    binned.resize(entries.size());
    // A separate write position per cell, since cellStart itself must stay unchanged for the
    // searches.
    std::vector<std::uint32_t> fill(cellStart.begin(), cellStart.end() - 1);
    for (const Entry& e : entries)
        binned[fill[cellOf(e)]++] = e;
}

inline void FighterIndex::ConsiderAt(const Entry& entry, float squared, bool forHealer, const char* tag,
                                     Best& best) const {
    // Refuses farther entries before the root is taken or the fighter touched. With the best at
    // distance 5 the limit lies just above 25: a gap of 25 goes on as a possible tie, one of 26
    // ends here.
    if (best.fighter != nullptr && static_cast<double>(squared) >= best.fartherFrom)
        return;
    const float distance = std::sqrt(squared);
    if (best.fighter != nullptr && distance > best.distance)
        return;
    CombatController& fighter = *entry.fighter;
    // The same fighter can arrive twice, from the gathered injured and from the newly injured;
    // without this test it would count as tied with itself.
    if (&fighter == best.fighter || !IsCandidate(fighter, tag, forHealer))
        return;
    // Stays set even if a nearer fighter wins later. That costs no more than a kept answer, as
    // FindNearestTargetFor does not keep tied results.
    if (best.fighter != nullptr && !(distance < best.distance))
        best.tied = true;
    // Equal distances are settled by scene order, so the result does not depend on the order in
    // which entries or cells are visited.
    if (best.fighter == nullptr || distance < best.distance ||
        ComesFirstInScene(fighter.gameObject(), best.fighter->gameObject())) {
        best.fighter = &fighter;
        best.position = entry.position;
        best.distance = distance;
        // The square root rounds correctly and never decreases, so a squared gap of at least the
        // square of the next float above the distance cannot give this distance or less.
        const double above = std::nextafter(distance, std::numeric_limits<float>::infinity());
        best.fartherFrom = above * above;
    }
}

void FighterIndex::ScanGroup(const Group& group, Vec3 from, bool forHealer, const char* tag,
                             Best& best) const {
    const std::size_t count = group.entries.size();
    // All searches of this index write to the same scratch buffer, so two must not run at once,
    // although the method is const.
    squaredScratch_.resize(count);
    float* squared = squaredScratch_.data();
    // The same operations as SquaredGap, term by term, so the distances equal the scan's.
    for (std::size_t i = 0; i < count; ++i) {
        const float dx = from.x - group.xs[i];
        const float dy = from.y - group.ys[i];
        const float dz = from.z - group.zs[i];
        squared[i] = dx * dx + dy * dy + dz * dz;
    }
    // Most scans end at the nearest entry: look at those at the smallest distance first (checking a
    // candidate touches its fighter, the costly part). Squared gaps below `bound` give exactly that
    // distance, so when one of them counts it is the answer the full pass below would give.
    float nearest = std::numeric_limits<float>::infinity();
    // Written so that a gap that is not a number fails the comparison and leaves the minimum
    // alone.
    for (std::size_t i = 0; i < count; ++i)
        nearest = squared[i] < nearest ? squared[i] : nearest;
    const double above = std::nextafter(std::sqrt(nearest), std::numeric_limits<float>::infinity());
    const double bound = above * above;
    const Best before = best;
    for (std::size_t i = 0; i < count; ++i) {
        if (static_cast<double>(squared[i]) < bound &&
            (best.fighter == nullptr || static_cast<double>(squared[i]) < best.fartherFrom)) {
            ConsiderAt(group.entries[i], squared[i], forHealer, tag, best);
        }
    }
    // A new best from the first pass is final. With gaps of 3, 4 and 6 where the fighter at 3 is
    // dead, that pass finds nobody, and the full pass below takes the one at 4.
    if (best.fighter != before.fighter)
        return;
    for (std::size_t i = 0; i < count; ++i) {
        if (best.fighter == nullptr || static_cast<double>(squared[i]) < best.fartherFrom) {
            ConsiderAt(group.entries[i], squared[i], forHealer, tag, best);
        }
    }
}

// Walks the grid in square rings around the cell of `from` and stops once no farther ring can hold
// a nearer fighter. The grid ignores height, which is sound because the ground distance never
// exceeds the full one.
void FighterIndex::Search(const Group& group, Vec3 from, bool forHealer, const char* tag, Best& best) const {
    if (!group.Binned()) {
        ScanGroup(group, from, forHealer, tag, best);
        return;
    }
    float fx = (from.x - group.minX) * group.inverseCell;
    float fz = (from.z - group.minZ) * group.inverseCell;
    if (!std::isfinite(fx))
        fx = 0.0f;
    if (!std::isfinite(fz))
        fz = 0.0f;
    // Limits the value before converting it, since a float too large for an int has no defined
    // conversion. With 11 columns, 5000 becomes 11 and then column 10, so a point outside starts
    // at the nearest edge.
    const int cx =
        std::clamp(static_cast<int>(std::floor(std::clamp(fx, -1.0f, static_cast<float>(group.columns)))), 0,
                   group.columns - 1);
    const int cz =
        std::clamp(static_cast<int>(std::floor(std::clamp(fz, -1.0f, static_cast<float>(group.rows)))), 0,
                   group.rows - 1);
    // Distance from `from` to the borders of its (clamped) cell; a point outside the grid counts 0.
    const float cellMinX = group.minX + static_cast<float>(cx) * group.cell;
    const float cellMinZ = group.minZ + static_cast<float>(cz) * group.cell;
    const float toBorder = std::max(0.0f, std::min({from.x - cellMinX, cellMinX + group.cell - from.x,
                                                    from.z - cellMinZ, cellMinZ + group.cell - from.z}));
    // The farthest grid side counted in cells, so the last ring still reaches each corner: column
    // 2 of 11 needs 8 rings to the right.
    const int lastRing = std::max({cx, group.columns - 1 - cx, cz, group.rows - 1 - cz});
    auto visitCell = [&](int x, int z) {
        const std::size_t c = static_cast<std::size_t>(z) * static_cast<std::size_t>(group.columns) +
                              static_cast<std::size_t>(x);
        for (std::uint32_t i = group.cellStart[c]; i < group.cellStart[c + 1]; ++i) {
            Consider(group.binned[i], from, forHealer, tag, best);
        }
    };
    for (int ring = 0; ring <= lastRing; ++ring) {
        if (ring > 0 && best.fighter != nullptr) {
            // Every point of this ring lies at least this far away on the ground alone; a small margin
            // keeps rounding from ever skipping a cell that holds an equally near candidate.
            const float nearest = static_cast<float>(ring - 1) * group.cell + toBorder;
            // With a cell of 4 and a border 1 away, ring 1 is at least 1 away and ring 2 at least
            // 5. A best at 4.5 therefore still lets ring 1 be searched and ends the search at ring
            // 2.
            if (nearest * 0.9999f - 1e-3f > best.distance)
                break;
        }
        const int x0 = cx - ring, x1 = cx + ring, z0 = cz - ring, z1 = cz + ring;
        // The two rows of the ring include its corners; the side columns further down leave them
        // out, so no cell is visited twice.
        for (int x = std::max(x0, 0); x <= std::min(x1, group.columns - 1); ++x) {
            if (z0 >= 0)
                visitCell(x, z0);
            // In ring 0 both rows are the same cell, which the call above has already visited.
            if (ring > 0 && z1 < group.rows)
                visitCell(x, z1);
        }
        for (int z = std::max(z0 + 1, 0); z <= std::min(z1 - 1, group.rows - 1); ++z) {
            if (x0 >= 0)
                visitCell(x0, z);
            if (ring > 0 && x1 < group.columns)
                visitCell(x1, z);
        }
    }
}

FighterIndex::Target FighterIndex::FindNearestTarget(Vec3 from, Enums::EnemyType targets, bool forHealer) {
    if (usePlainScan_) {
        // The plain scan uses no sample, so the position returned with its answer is read live
        // too.
        CombatController* fighter = ScanNearest(world_, from, targets, forHealer);
        if (fighter == nullptr)
            return {};
        const Vec3 position = fighter->transform().Position();
        return {fighter, position, FighterDistance(from, position)};
    }
    RefreshIfStale();
    const char* tag = FighterTags::TagOf(targets);
    Best best;
    if (targets == Enums::EnemyType::PlayerUnit && forHealer) {
        if (!injuredGathered_)
            GatherInjured();
        Search(injured_, from, forHealer, tag, best);
        // Those hurt since the gathering are in no grid, so they are compared one by one against
        // the best found so far.
        for (const Entry& e : newlyInjured_)
            Consider(e, from, forHealer, tag, best);
    } else {
        Search(targets == Enums::EnemyType::PlayerUnit ? players_ : mobs_, from, forHealer, tag, best);
    }
    return {best.fighter, best.position, best.distance};
}

FighterIndex::Target FighterIndex::FindNearestTargetFor(CombatController& asking, Vec3 from,
                                                        Enums::EnemyType targets, bool forHealer) {
    // Healers' targets change with every blow and every heal: no answer of theirs is kept.
    if (usePlainScan_ || forHealer)
        return FindNearestTarget(from, targets, forHealer);
    RefreshIfStale();
    const Group& group = targets == Enums::EnemyType::PlayerUnit ? players_ : mobs_;
    const char* tag = FighterTags::TagOf(targets);
    // The group's version covers every entry's position, activity, tag and destruction; a fighter
    // only comes back to life when initialised, which invalidates the index. So while the version
    // stands, no entry nearer than the kept answer can have appeared, and the answer holds as long
    // as its fighter still counts (none kept: none can have appeared).
    CombatController::NearestAnswer& kept = asking._nearestAnswer;
    // The version is compared before the kept pointer is followed. A destroyed fighter has
    // unregistered, which led to a new version in the refresh above, so its pointer is not
    // touched. The asking position must match exactly: a fighter that has moved at all searches
    // anew.
    if (kept.version != 0 && kept.version == group.version && kept.from.x == from.x &&
        kept.from.y == from.y && kept.from.z == from.z &&
        (kept.fighter == nullptr || IsCandidate(*kept.fighter, tag, false))) {
        return {kept.fighter, kept.position, kept.distance};
    }
    Best best;
    Search(group, from, false, tag, best);
    // Emptied first, so a tied result leaves nothing kept. A tie hangs on scene order, which the
    // version does not cover.
    kept = {};
    if (!best.tied)
        kept = {group.version, from, best.fighter, best.position, best.distance};
    return {best.fighter, best.position, best.distance};
}

// Finds the nearest fighter without sample or grid, by walking the world's objects with the wanted
// tag and reading live positions; FindNearestTarget uses it when plain scanning is switched on.
CombatController* FighterIndex::ScanNearest(World& world, Vec3 from, Enums::EnemyType targets,
                                            bool forHealer) {
    CombatController* best = nullptr;
    float bestDistance = 0;
    for (GameObject* object : world.FindObjectsWithTag(FighterTags::TagOf(targets))) {
        CombatController* candidate = object->GetComponent<CombatController>();
        if (candidate == nullptr)
            continue;
        if (forHealer && !NeedsHealing(*candidate))
            continue;
        if (!candidate->IsAlive())
            continue;
        const float distance = FighterDistance(from, object->transform().Position());
        // Strictly nearer, so of several at the same distance the first in the world's list stays.
        if (best == nullptr || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace orc::game
